#pragma once

// The changes to the shared directory of rooms, each one Lua script that
// Redis runs whole, so that two relays never see a room half changed. Keys:
// tt:room:CODE (its seats, as JSON, with an expiry the relays refresh),
// tt:history:CODE (its last chat lines), tt:relay:ID (a relay's heartbeat,
// which expires when it stops). News goes out on tt:news:CODE as the
// publishing relay's id, then " p " for presence or " n " for the rest, then
// the message. Times are Redis's own clock, the one clock every relay
// shares.

namespace tt::server::scripts {

// Shared by the scripts below: the clock, the keys, and a room's seats kept.
inline constexpr const char* kCommon = R"lua(
local function clock()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
local function roomKey(code) return 'tt:room:' .. code end
local function historyKey(code) return 'tt:history:' .. code end
local function load(code)
  local raw = redis.call('GET', roomKey(code))
  if not raw then return nil end
  return cjson.decode(raw)
end
local function store(code, room, keepMs)
  if #room.seats == 0 then
    redis.call('DEL', roomKey(code), historyKey(code))
    return
  end
  redis.call('SET', roomKey(code), cjson.encode(room), 'PX', keepMs)
  redis.call('PEXPIRE', historyKey(code), keepMs)
end
)lua";

// ARGV: relay, relay-gone ms, room-kept ms, room code or '', token or '',
// new token, names (JSON list), fresh codes (JSON list). Returns JSON: the
// seat given, or {"refused": reason}.
inline constexpr const char* kJoin = R"lua(
local relay, goneMs, keepMs, code, token, newToken = ARGV[1], ARGV[2], ARGV[3], ARGV[4], ARGV[5], ARGV[6]
local names, fresh = cjson.decode(ARGV[7]), cjson.decode(ARGV[8])
redis.call('SET', 'tt:relay:' .. relay, '1', 'PX', goneMs)
local function seated(c, room, seat, resumed)
  local others = {}
  for _, s in ipairs(room.seats) do
    if s ~= seat then others[#others + 1] = {s.name, s.relay ~= ''} end
  end
  store(c, room, keepMs)
  return cjson.encode({room = c, name = seat.name, token = seat.token, resumed = resumed,
                       others = others, history = redis.call('LRANGE', historyKey(c), 0, -1)})
end
local function fresh_seat(room, name)
  local seat = {name = name, token = newToken, relay = relay, dropped = 0}
  room.seats[#room.seats + 1] = seat
  return seat
end
if code ~= '' then
  local room = load(code)
  if room then
    for _, s in ipairs(room.seats) do
      if token ~= '' and s.token == token then
        s.relay, s.dropped = relay, 0
        return seated(code, room, s, true)
      end
    end
    if #room.seats >= 2 then return cjson.encode({refused = 'room full'}) end
    if #names == 0 then return cjson.encode({refused = 'bad name'}) end
    for _, name in ipairs(names) do
      local taken = false
      for _, s in ipairs(room.seats) do
        if string.lower(s.name) == string.lower(name) then taken = true end
      end
      if not taken then return seated(code, room, fresh_seat(room, name), false) end
    end
    return cjson.encode({refused = 'room full'})
  end
else
  for _, c in ipairs(fresh) do
    if redis.call('EXISTS', roomKey(c)) == 0 then code = c break end
  end
  if code == '' then return cjson.encode({refused = 'server full'}) end
end
if #names == 0 then return cjson.encode({refused = 'bad name'}) end
redis.call('DEL', historyKey(code))
local room = {seats = {}}
return seated(code, room, fresh_seat(room, names[1]), false)
)lua";

// ARGV: relay, room-kept ms, code, name. A seat another relay took back
// meanwhile is theirs and stays.
inline constexpr const char* kDrop = R"lua(
local relay, keepMs, code, name = ARGV[1], ARGV[2], ARGV[3], ARGV[4]
local room = load(code)
if not room then return 0 end
for _, s in ipairs(room.seats) do
  if s.name == name and s.relay == relay then s.relay, s.dropped = '', clock() end
end
store(code, room, keepMs)
return 1
)lua";

// ARGV: relay, room-kept ms, code, name.
inline constexpr const char* kLeave = R"lua(
local relay, keepMs, code, name = ARGV[1], ARGV[2], ARGV[3], ARGV[4]
local room = load(code)
if not room then return 0 end
local kept = {}
for _, s in ipairs(room.seats) do
  if not (s.name == name and s.relay == relay) then kept[#kept + 1] = s end
end
room.seats = kept
store(code, room, keepMs)
return 1
)lua";

// ARGV: room-kept ms, code, line (JSON), lines kept.
inline constexpr const char* kChat = R"lua(
local keepMs, code, line, lines = ARGV[1], ARGV[2], ARGV[3], tonumber(ARGV[4])
if redis.call('EXISTS', roomKey(code)) == 0 then return 0 end
redis.call('RPUSH', historyKey(code), line)
redis.call('LTRIM', historyKey(code), -lines, -1)
redis.call('PEXPIRE', historyKey(code), keepMs)
return 1
)lua";

// ARGV: relay, relay-gone ms, seat-kept ms, room-kept ms, then the codes of
// the rooms the relay has players in. Seats held by a relay that stopped
// beating become dropped; seats dropped long enough end; the news of both
// is published.
inline constexpr const char* kBeat = R"lua(
local relay, goneMs, seatMs, keepMs = ARGV[1], ARGV[2], tonumber(ARGV[3]), ARGV[4]
local now = clock()
redis.call('SET', 'tt:relay:' .. relay, '1', 'PX', goneMs)
for i = 5, #ARGV do
  local code = ARGV[i]
  local room = load(code)
  if room then
    local kept, news = {}, {}
    for _, s in ipairs(room.seats) do
      if s.relay ~= '' and s.relay ~= relay and redis.call('EXISTS', 'tt:relay:' .. s.relay) == 0 then
        s.relay, s.dropped = '', now
        news[#news + 1] = cjson.encode({type = 'dropped', name = s.name})
      end
      if s.relay == '' and now - s.dropped >= seatMs then
        news[#news + 1] = cjson.encode({type = 'left', name = s.name})
      else
        kept[#kept + 1] = s
      end
    end
    room.seats = kept
    store(code, room, keepMs)
    for _, n in ipairs(news) do redis.call('PUBLISH', 'tt:news:' .. code, relay .. ' n ' .. n) end
  end
end
return 1
)lua";

// ARGV: relay, relay-gone ms, room-kept ms, lines kept, code, seats (JSON
// list of [name, token, connected]), history (JSON list of lines). A store
// that came back empty, or missed what the relay did while out of reach,
// gets the relay's own seats back where they are missing, and the history
// where it has none; a player the others were told had dropped is back.
inline constexpr const char* kRestore = R"lua(
local relay, goneMs, keepMs, lines, code = ARGV[1], ARGV[2], ARGV[3], tonumber(ARGV[4]), ARGV[5]
local seats, history = cjson.decode(ARGV[6]), cjson.decode(ARGV[7])
redis.call('SET', 'tt:relay:' .. relay, '1', 'PX', goneMs)
local room = load(code) or {seats = {}}
for _, kept in ipairs(seats) do
  local name, token, connected = kept[1], kept[2], kept[3]
  local found = nil
  for _, s in ipairs(room.seats) do
    if s.token == token then found = s end
  end
  if found then
    if connected and found.relay == '' then
      found.relay, found.dropped = relay, 0
      redis.call('PUBLISH', 'tt:news:' .. code,
                 relay .. ' n ' .. cjson.encode({type = 'joined', name = name, resumed = true}))
    end
  elseif #room.seats < 2 then
    room.seats[#room.seats + 1] = {name = name, token = token, relay = connected and relay or '',
                                   dropped = connected and 0 or clock()}
  end
end
if redis.call('LLEN', historyKey(code)) == 0 then
  for i = math.max(1, #history - lines + 1), #history do redis.call('RPUSH', historyKey(code), history[i]) end
end
store(code, room, keepMs)
return 1
)lua";

}  // namespace tt::server::scripts
