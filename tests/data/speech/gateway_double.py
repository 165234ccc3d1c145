"""A loopback stand-in for the premium-speech gateway, over TLS with a certificate the test made.

Usage: gateway_double.py CERT KEY MP3 LOG PORTFILE

POST /stg/TextToSpeech answers the envelope: "GET" gives the scripted voice list, "POST" the
audio of the voice id (each id scripts one kind of answer). GET /samples/<name> serves samples.
Every request is appended to LOG as one JSON line. The port goes to PORTFILE once listening.
The server ends by itself after two minutes.
"""
import http.server
import json
import os
import ssl
import sys
import threading
import time

cert, key, mp3_path, log_path, port_file = sys.argv[1:6]
# None of the test program's open files is held: a test that waits for the end of a pipe of a
# process that started this one is not kept waiting until it ends.
os.closerange(3, os.sysconf("SC_OPEN_MAX"))
with open(mp3_path, "rb") as f:
    MP3 = f.read()
LOCK = threading.Lock()


def log(entry):
    with LOCK, open(log_path, "a") as out:
        out.write(json.dumps(entry) + "\n")


class Gateway(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body, kind="application/json", extra=None):
        data = body if isinstance(body, bytes) else body.encode()
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def voices(self):
        base = "https://localhost:%d/samples/" % self.server.server_port
        voices = [
            {"voice_id": "good", "name": "Brit Alice", "description": "",
             "labels": {"accent": "british", "gender": "female", "age": "young", "use_case": "narration",
                        "Accent": "ignored", "count": 3},
             "preview_url": base + "ok.mp3"},
            {"voice_id": "../x", "name": "Sneaky", "preview_url": base + "ok.mp3"},
            {"voice_id": "html502", "name": "Proxy", "labels": {"accent": "irish"},
             "preview_url": "http://localhost:%d/samples/ok.mp3" % self.server.server_port},
            {"voice_id": "error", "name": "Failing", "preview_url": base + "redirect"},
            {"voice_id": "status500", "name": "Status", "preview_url": "file:///etc/passwd"},
            {"voice_id": "badjson", "name": "Garbled", "preview_url": base + "big"},
            {"voice_id": "outofrange", "name": "Overflow", "preview_url": base + "text"},
            {"voice_id": "nodata", "name": "Empty", "description": "Says nothing"},
            {"voice_id": "hang", "name": "Slow"},
            {"voice_id": "good2", "name": "Brit Alice"},
            {"name": "No id"},
            "not an object",
        ]
        return json.dumps({"statusCode": 200, "body": {"voices": voices}})

    def audio(self, voice):
        if voice in ("good", "good2", "hang"):
            if voice == "hang":
                time.sleep(3)
            return 200, json.dumps({"statusCode": 200, "body": {"data": list(MP3)}}), "application/json"
        if voice == "html502":
            return 502, "<html><body>Bad Gateway</body></html>", "text/html"
        if voice == "error":
            return 200, json.dumps({"errorType": "Boom", "errorMessage": "failed"}), "application/json"
        if voice == "status500":
            return 200, json.dumps({"statusCode": "500", "body": {"data": [73, 68, 51]}}), "application/json"
        if voice == "badjson":
            return 200, "{not json", "application/json"
        if voice == "outofrange":
            return 200, json.dumps({"statusCode": 200, "body": {"data": [73, 68, 51, 256]}}), "application/json"
        return 200, json.dumps({"statusCode": 200, "body": {}}), "application/json"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        text = self.rfile.read(length).decode()
        try:
            envelope = json.loads(text)
        except ValueError:
            envelope = {}
        log({"method": "POST", "path": self.path, "envelope": envelope,
             "contentType": self.headers.get("Content-Type", "")})
        if self.path != "/stg/TextToSpeech":
            return self.answer(404, "{}")
        if envelope.get("method") == "GET":
            return self.answer(200, self.voices())
        code, body, kind = self.audio(envelope.get("body", {}).get("voice_id", ""))
        self.answer(code, body, kind)

    def do_GET(self):
        log({"method": "GET", "path": self.path})
        name = self.path.rsplit("/", 1)[-1]
        if name == "ok.mp3":
            return self.answer(200, MP3, "audio/mpeg")
        if name == "big":
            return self.answer(200, b"ID3" + b"\0" * (6 * 1024 * 1024), "audio/mpeg")
        if name == "text":
            return self.answer(200, b"hello, not a sound", "text/plain")
        if name == "redirect":
            target = "http://localhost:%d/samples/ok.mp3" % self.server.server_port
            return self.answer(302, b"", "text/plain", {"Location": target})
        self.answer(404, b"", "text/plain")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gateway)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(120, server.shutdown).start()
with open(port_file + ".tmp", "w") as out:
    out.write(str(server.server_port))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
