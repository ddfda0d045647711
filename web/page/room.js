// Playing together in the page: the page holds the WebSocket and nothing
// more. The game's core makes every frame it sends, says what every frame
// it receives means (applied and recorded as the game's input), and says
// when to try again after a lost connection.

// Whether the page came from a room server, which answers a plain request
// for its rooms' address by asking for a WebSocket.
export async function servedWithRooms() {
  if (!location.protocol.startsWith("http")) return false;
  try {
    const answer = await fetch("rooms", { method: "HEAD", cache: "no-store" });
    return answer.status === 426;
  } catch {
    return false;
  }
}

export class RoomSocket {
  // changed(): the room, the other player or the connection changed.
  constructor(core, changed) {
    this.core = core;
    this.changed = changed;
    this.socket = null;
    this.tries = 0;
    this.retry = null;
    this.note = "";
    // The other relays that share the serving relay's rooms: a lost
    // connection tries them in turn, as the driver does its --server list.
    this.relays = [];
  }

  get joined() { return this.core.roomWelcomed() === 1; }

  // Joins the room `code` (or a new one) as `name`: empty, or why not.
  join(name, code) {
    this.leave();
    const hello = this.core.roomJoin(name, code);
    if (!hello) return this.core.roomProblem();
    this.note = "Joining…";
    this.learnRelays();
    this.open(hello);
    this.changed();
    return "";
  }

  // Asked when a join starts: a relay that is lost can no longer say.
  async learnRelays() {
    try {
      const answer = await fetch("relays", { cache: "no-store" });
      const listed = answer.ok ? (await answer.json()).relays : [];
      this.relays = Array.isArray(listed)
        ? listed.filter((address) => typeof address === "string" && /^wss?:\/\//.test(address))
        : [];
    } catch {
      this.relays = [];
    }
  }

  // The serving relay first, then each other relay, one try each.
  address() {
    const own = new URL("rooms", location.href);
    own.protocol = own.protocol === "https:" ? "wss:" : "ws:";
    const all = [own.href, ...this.relays];
    return all[this.tries % all.length];
  }

  open(first) {
    const socket = new WebSocket(this.address());
    this.socket = socket;
    socket.addEventListener("open", () => socket.send(first ?? this.core.roomHello()));
    socket.addEventListener("message", (event) => {
      if (typeof event.data !== "string") return;
      if (this.core.roomReceive(event.data)) {
        this.tries = 0;
        this.note = "";
      }
      this.changed();
    });
    socket.addEventListener("close", (event) => {
      if (this.socket === socket) this.lost(event.reason || "the connection closed");
    });
  }

  lost(why) {
    this.socket = null;
    if (!this.joined) {
      // A room that refused, or a server that never answered: no retry.
      this.note = `Could not join: ${why}`;
      this.core.roomLeave();
      this.changed();
      return;
    }
    if (this.tries === 0) this.core.roomLost(why);
    this.note = "Connection lost: playing on alone, trying again…";
    this.retry = setTimeout(() => this.open(), this.core.roomRetryMs(this.tries++));
    this.changed();
  }

  // The frames due now: Send's lines, then the hero's presence.
  pump(now) {
    if (this.socket?.readyState !== WebSocket.OPEN) return;
    for (const frame of this.core.roomOutgoing(now).split("\n")) if (frame) this.socket.send(frame);
  }

  leave() {
    clearTimeout(this.retry);
    const socket = this.socket;
    this.socket = null;
    const goodbye = this.core.roomLeave();
    if (socket?.readyState === WebSocket.OPEN && goodbye) socket.send(goodbye);
    socket?.close();
    this.tries = 0;
    this.note = "";
  }
}
