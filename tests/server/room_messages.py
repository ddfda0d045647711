"""A room's client in the server's tests: its first steps in a room and the
messages it sends and waits for. Every wait is bounded."""

import asyncio
import json

import websockets

WAIT = 5.0


async def receive(client, kind, limit=WAIT):
    """The next message of the given type, skipping others."""
    async def wanted():
        while True:
            message = json.loads(await client.recv())
            if message["type"] == kind:
                return message
    return await asyncio.wait_for(wanted(), limit)


async def hello(url, name, room=None, token=None, limit=WAIT):
    """A client that has said hello (to a new room, a room by its code, or a
    kept seat by its token), and the server's first answer."""
    client = await asyncio.wait_for(websockets.connect(url, open_timeout=limit), limit)
    message = {"type": "hello", "version": 1, "name": name}
    if room:
        message["room"] = room
    if token:
        message["token"] = token
    await client.send(json.dumps(message))
    return client, json.loads(await asyncio.wait_for(client.recv(), limit))


async def chat(client, text):
    await client.send(json.dumps({"type": "chat", "text": text}))


def presence(left, say=""):
    return json.dumps({"type": "presence", "picture": "EmberWalkRight", "left": left, "top": 1500,
                       "field": True, "say": say})


async def closed_reason(client):
    """The reason the server closed `client` with."""
    try:
        while True:
            await asyncio.wait_for(client.recv(), WAIT)
    except websockets.ConnectionClosed as closed:
        return closed.reason
