"""A third-party WAMP client against the tests' router: Debian's python3-autobahn over RawSocket,
MessagePack and TLS joins "realm1", subscribes, publishes to itself with "eligible", receives the
event with its publisher disclosed, calls the liveness procedure and leaves. Prints "SMOKE OK".

    /usr/bin/python3 smoke_client.py <port> <authority.pem>
"""
import asyncio
import ssl
import sys

from autobahn.asyncio.wamp import ApplicationRunner, ApplicationSession
from autobahn.wamp.serializer import MsgPackSerializer
from autobahn.wamp.types import PublishOptions, SubscribeOptions
import autobahn.asyncio.rawsocket as rawsocket

# autobahn 22.7's asyncio RawSocket client reads transport details that it never sets.
rawsocket.WampRawSocketClientProtocol.transport_details = None

TOPIC = "example.scrivora.collab.test.unit.smoke"
result = {"ok": False}


class Smoke(ApplicationSession):
    async def onJoin(self, details):
        received = asyncio.get_running_loop().create_future()

        def on_event(payload, details=None):
            received.set_result((payload, details.publisher))

        await self.subscribe(on_event, TOPIC, options=SubscribeOptions(details_arg="details"))
        self.publish(TOPIC, b"\x04chat\x01" + b"\x00" * 7 + b"\x00\x00",
                     options=PublishOptions(exclude_me=False, eligible=[details.session]))
        payload, publisher = await asyncio.wait_for(received, 5)
        alive = await self.call("example.scrivora.collab.still_there")
        result["ok"] = publisher == details.session and payload.startswith(b"\x04chat") and alive is True
        self.leave()

    def onDisconnect(self):
        asyncio.get_event_loop().stop()


def main():
    port, authority = sys.argv[1], sys.argv[2]
    context = ssl.create_default_context(cafile=authority)
    runner = ApplicationRunner("rss://127.0.0.1:%s" % port, "realm1", serializers=[MsgPackSerializer()], ssl=context)
    runner.run(Smoke)
    print("SMOKE OK" if result["ok"] else "SMOKE FAILED")
    return 0 if result["ok"] else 1


if __name__ == "__main__":
    sys.exit(main())
