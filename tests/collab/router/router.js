'use strict'
// The loopback WAMP router of the collaboration tests: fox-wamp's router and WAMP gate as broker
// and dealer, reached over RawSocket framing with MessagePack on TLS. It prints "PORT <n>" once it
// listens on 127.0.0.1, takes fault commands on stdin (one a line, each answered with a line on
// stdout), and exits when stdin closes or after 300 seconds.
//
//   node router.js --cert <pem> --key <pem>

const net = require('net')
const tls = require('tls')
const fs = require('fs')
const crypto = require('crypto')
const readline = require('readline')
const { encode, decode } = require('@msgpack/msgpack')
const FoxRouter = require('fox-wamp')
const { BaseRealm } = require('fox-wamp/lib/realm')
const { MemEngine } = require('fox-wamp/lib/mono/memengine')
const { MemKeyValueStorage } = require('fox-wamp/lib/mono/memkv')
const { WampGate } = require('fox-wamp/lib/wamp/gate')

const REALM = 'realm1'
const ROOM_ID = 'example.scrivora.collab.get_room_id'
const STILL_THERE = 'example.scrivora.collab.still_there'
const BROADCAST = 'example.scrivora.collab.broadcast'

function option (name) {
  const at = process.argv.indexOf(name)
  return at >= 0 ? process.argv[at + 1] : undefined
}

// "eligible" is a whitelist of session ids; absent means everybody.
class EligibleEngine extends MemEngine {
  disperseToSubs (event) {
    const eligible = event.opt && Array.isArray(event.opt.eligible) ? event.opt.eligible.map(Number) : null
    for (const subD of this.matchTrace(event.uri)) {
      if (event.opt.exclude_me && event.sid == subD.getSid()) continue
      if (eligible && !eligible.includes(Number(subD.getSid()))) continue
      if (!subD.filter(event)) continue
      if (subD.traceStarted) subD.sendEvent(event)
      else subD.delayEvent(event)
    }
  }
}

class TestRouter extends FoxRouter {
  createRealm () {
    const realm = new BaseRealm(this, new EligibleEngine())
    realm.registerKeyValueEngine(['#'], new MemKeyValueStorage())
    return realm
  }
}

const faults = {
  handshake: null,        // the next RawSocket reply, 4 bytes
  tlsStall: false,        // accept TCP, never finish TLS
  pings: 'true',          // still_there: 'true', 'false' or 'silent'
  refuseSubscribe: false,
  leaveSilent: false,
  roomIdBin: false,
  roomIdSilent: false,
  maxLengthNibble: 15     // the router's limit, 2^(9+n)
}
let lastSni = ''
let lastPong = ''
const connections = new Map() // session id -> connection
const router = new TestRouter()
const gate = new WampGate(router)

// fox-wamp writes undefined keyword arguments into RESULT and EVENT; a client may refuse nil
// there, so trailing nil arguments are dropped, and nil positional arguments before present
// keyword arguments become an empty list.
function tidy (message) {
  const out = message.slice()
  while (out.length > 0 && (out[out.length - 1] === undefined || out[out.length - 1] === null)) out.pop()
  for (let i = 0; i < out.length; i++) if (out[i] === undefined || out[i] === null) out[i] = []
  return out
}

function frame (type, payload) {
  const header = Buffer.alloc(4)
  header.writeUInt32BE(payload.length, 0)
  header[0] = type
  return Buffer.concat([header, payload])
}

class Connection {
  constructor (socket) {
    this.socket = socket
    this.buffer = Buffer.alloc(0)
    this.chunks = []
    this.received = 0 // bytes in the buffer and the chunks
    this.wanted = 0 // bytes the frame being read needs
    this.handshaken = false
    this.closed = false
    this.subscriptions = [] // the subscription ids this connection was given, in order
    this.session = router.createSession()
    this.session.setGateProtocol('wamp.2.msgpack.rawsocket')
    connections.set(this.session.sessionId, this)
    this.sender = {
      wampPkgWrite: (message, callback) => {
        if (message[0] === 33) this.subscriptions.push(message[2])
        this.write(0, Buffer.from(encode(tidy(message))))
        if (typeof callback === 'function') callback()
      },
      wampPkgClose: () => this.close()
    }
    socket.on('data', (data) => this.receive(data))
    socket.on('error', () => this.close())
    socket.on('close', () => this.close())
  }

  write (type, payload) {
    if (!this.closed) this.socket.write(frame(type, payload))
  }

  close () {
    if (this.closed) return
    this.closed = true
    connections.delete(this.session.sessionId)
    try { router.removeSession(this.session) } catch (e) {}
    this.socket.destroy()
  }

  receive (data) {
    try {
      // Chunks are joined only once a whole frame has arrived, not on every chunk.
      this.chunks.push(data)
      this.received += data.length
      if (this.received < this.wanted) return
      this.buffer = Buffer.concat([this.buffer, ...this.chunks])
      this.chunks = []
      this.received = this.buffer.length
      this.wanted = 0
      if (!this.handshaken) {
        if (this.buffer.length < 4) { this.wanted = 4; return }
        const request = this.buffer.subarray(0, 4)
        this.buffer = this.buffer.subarray(4)
        if (request[0] !== 0x7f) return this.close()
        const scripted = faults.handshake
        faults.handshake = null
        const reply = scripted || Buffer.from([0x7f, (faults.maxLengthNibble << 4) | 2, 0, 0])
        this.socket.write(reply)
        if ((reply[1] & 0x0f) !== 2) return
        this.handshaken = true
      }
      const limit = 2 ** (9 + faults.maxLengthNibble)
      while (this.buffer.length >= 4 && !this.closed) {
        const type = this.buffer[0]
        const length = this.buffer.readUIntBE(1, 3)
        if (type > 2 || length > limit) return this.close()
        if (this.buffer.length < 4 + length) {
          this.wanted = 4 + length
          this.received = this.buffer.length
          return
        }
        const payload = this.buffer.subarray(4, 4 + length)
        this.buffer = this.buffer.subarray(4 + length)
        if (type === 1) this.write(2, payload)
        else if (type === 2) lastPong = payload.toString('hex')
        else if (type === 0) this.handle(decode(payload))
      }
      this.received = this.buffer.length
    } catch (e) {
      this.close() // one bad connection never ends the router
    }
  }

  handle (message) {
    if (!Array.isArray(message)) return this.close()
    const ctx = gate.createContext(this.session, this.sender)
    const type = message[0]
    if (type === 1 && message[1] !== REALM) {
      return this.sender.wampPkgWrite([3, {}, 'wamp.error.no_such_realm'])
    }
    if (type === 6 && faults.leaveSilent) return
    if (type === 32 && faults.refuseSubscribe) {
      return this.sender.wampPkgWrite([8, 32, message[1], {}, 'wamp.error.not_authorized'])
    }
    if (type === 6) {
      // fox-wamp answers GOODBYE with a reason of its own; clients accept any.
      this.sender.wampPkgWrite([6, {}, 'wamp.close.goodbye_and_out'])
      return setImmediate(() => this.close())
    }
    gate.handle(ctx, this.session, message)
  }
}

function listen (port) {
  const server = net.createServer((raw) => {
    raw.setNoDelay(true)
    raw.on('error', () => raw.destroy())
    if (faults.tlsStall) return
    const secure = new tls.TLSSocket(raw, {
      isServer: true,
      secureContext: context,
      SNICallback: (name, done) => { lastSni = name; done(null, context) }
    })
    secure.on('error', () => secure.destroy())
    secure.on('secure', () => { new Connection(secure) })
  })
  server.on('error', (e) => { console.error('router: ' + e.message) })
  server.listen(port, '127.0.0.1', () => {
    process.stdout.write('PORT ' + server.address().port + '\n')
  })
}

let context = tls.createSecureContext({
  cert: fs.readFileSync(option('--cert')),
  key: fs.readFileSync(option('--key')),
  minVersion: 'TLSv1.2'
})

function command (line) {
  const [name, ...rest] = line.trim().split(/\s+/)
  const arg = rest[0]
  const target = () => arg === 'all' ? [...connections.values()]
    : arg === 'last' ? [...connections.values()].slice(-1)
      : [connections.get(Number(arg))].filter(Boolean)
  switch (name) {
    case 'handshake': faults.handshake = Buffer.from(arg, 'hex'); return 'OK'
    case 'tls_stall': faults.tlsStall = arg !== 'off'; return 'OK'
    case 'pings': faults.pings = arg; return 'OK'
    case 'refuse_subscribe': faults.refuseSubscribe = arg !== 'off'; return 'OK'
    case 'leave_silent': faults.leaveSilent = arg !== 'off'; return 'OK'
    case 'roomid': faults.roomIdBin = arg === 'bin'; faults.roomIdSilent = arg === 'silent'; return 'OK'
    case 'maxlen': faults.maxLengthNibble = Number(arg); return 'OK'
    case 'cert':
      context = tls.createSecureContext({ cert: fs.readFileSync(rest[0]), key: fs.readFileSync(rest[1]), minVersion: 'TLSv1.2' })
      return 'OK'
    case 'sni': return 'SNI ' + lastSni
    case 'pong': return 'PONG ' + lastPong
    case 'sessions': return 'SESSIONS ' + [...connections.keys()].join(' ')
    case 'drop': for (const c of target()) c.close(); return 'OK'
    case 'stall': for (const c of target()) c.socket.pause(); return 'OK'
    case 'ping': for (const c of target()) c.write(1, Buffer.from(rest[1] || '', 'hex')); return 'OK'
    case 'inject': for (const c of target()) if (!c.closed) c.socket.write(Buffer.from(rest[1], 'hex')); return 'OK'
    case 'event_args': // an EVENT on each subscription of the connection, with these raw arguments
      for (const c of target()) {
        for (const sub of c.subscriptions) {
          c.write(0, Buffer.concat([Buffer.from([0x95]), Buffer.from(encode(36)), Buffer.from(encode(sub)),
            Buffer.from(encode(1)), Buffer.from(encode({})), Buffer.from(rest[1], 'hex')]))
        }
      }
      return 'OK'
    case 'publish_args': // a publication whose positional arguments are the given msgpack array
      realm.wampApi().publish(arg, decode(Buffer.from(rest[1], 'hex')), {}, { exclude_me: false })
      return 'OK'
    case 'publish_broadcast':
      realm.wampApi().publish(BROADCAST, [Buffer.from(arg, 'hex')], {}, { exclude_me: false })
      return 'OK'
    case 'reset':
      for (const c of connections.values()) c.socket.resume()
      Object.assign(faults, { handshake: null, tlsStall: false, pings: 'true', refuseSubscribe: false, leaveSilent: false, roomIdBin: false, roomIdSilent: false, maxLengthNibble: 15 })
      return 'OK'
    default: return 'ERROR unknown command ' + name
  }
}

let realm
let answerRoomId, answerPing
let silentCalls = []
function answerSilentCalls () {
  const calls = silentCalls
  silentCalls = []
  for (const call of calls) call()
}
process.on('uncaughtException', (e) => { console.error('router: ' + (e && e.stack ? e.stack : e)) })

router.getRealm(REALM).then((r) => {
  realm = r
  const api = realm.wampApi()
  // fox-wamp gives an in-process callee one call at a time: a call left unanswered while silent
  // is answered (too late for its caller) when the fault is lifted, so the next call gets through.
  answerRoomId = (id) => {
    if (faults.roomIdSilent) return silentCalls.push(() => answerRoomId(id))
    const roomId = crypto.randomBytes(16).toString('hex')
    api.resrpc(id, null, [faults.roomIdBin ? Buffer.from(roomId) : roomId])
  }
  answerPing = (id) => {
    if (faults.pings === 'silent') return silentCalls.push(() => answerPing(id))
    api.resrpc(id, null, [faults.pings !== 'false'])
  }
  api.register(ROOM_ID, (id) => answerRoomId(id))
  api.register(STILL_THERE, (id) => answerPing(id))
  listen(0)
})

const input = readline.createInterface({ input: process.stdin })
input.on('line', (line) => {
  let reply
  try { reply = command(line); answerSilentCalls() } catch (e) { reply = 'ERROR ' + e.message }
  process.stdout.write(reply + '\n')
})
input.on('close', () => process.exit(0))
setTimeout(() => process.exit(0), 300 * 1000).unref()
