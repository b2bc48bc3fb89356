// The built-in replies of the test game server: a small stateful model of the game server that
// answers every request the client sends in the shapes the screens read (integers as decimal
// texts, payloads under "s", refusals under "f").

#include <algorithm>
#include <cstdlib>
#include <string>

#include "src/core/json/writer.h"
#include "tests/support/test_game_server.h"

namespace rqtest {

namespace {

json::String text(long value) { return json::String(std::to_string(value)); }

// A missing member and one that is not a text both give "", so callers need only test for an empty
// string.
std::string textOf(const json::Object& object, std::string_view name) {
    auto found = object.find(name);
    return found != object.end() && found->element.is<json::String>() ? found->element.as<json::String>().value()
                                                                       : std::string();
}

// Takes a JSON number or a decimal text, so 12 and "12" both give 12. A fraction is cut off, and a
// missing member, another type or a text that does not start with a number gives 0.
long numberOf(const json::Object& object, std::string_view name) {
    auto found = object.find(name);
    if (found == object.end()) return 0;
    if (found->element.is<json::Number>()) return static_cast<long>(found->element.as<json::Number>().value());
    if (found->element.is<json::String>()) return std::atol(found->element.as<json::String>().value().c_str());
    return 0;
}

// Takes an element of unspecified type because payloads differ: most are objects, while "Battle"
// sends an array or a plain text.
json::Object success(json::UnknownElement payload) {
    json::Object reply;
    reply["s"] = std::move(payload);
    return reply;
}

json::Object failure(const std::string& reason) {
    json::Object reply;
    reply["f"] = json::String(reason);
    return reply;
}

// The hero profile without the members the upload adds beside it.
json::Object profileOf(const json::Object& data) {
    // Works on a copy, so the request stays whole. The id and name live in ServerPlayer, where
    // "Rename" can change the name without touching the profile.
    json::Object profile = data;
    profile.erase("_id");
    profile.erase("name");
    return profile;
}

}  // namespace

// The pointer leads into players_ and holds only until that vector grows. The caller must have the
// mutex locked.
ServerPlayer* TestGameServer::findById(int id) {
    for (ServerPlayer& player : players_) {
        if (player.id == id) return &player;
    }
    return nullptr;
}

ServerPlayer* TestGameServer::findById(const std::string& id) {
    // A text that is no number becomes 0 through atoi and so finds nobody, as ids start at 1001.
    return id.empty() ? nullptr : findById(std::atoi(id.c_str()));
}

ServerPlayer* TestGameServer::findByName(const std::string& name) {
    for (ServerPlayer& player : players_) {
        if (player.name == name) return &player;
    }
    return nullptr;
}

json::Object TestGameServer::playerObject(const ServerPlayer& player) const {
    // The profile goes in first so that the server's own values, set after it, win over members of
    // the same name that the client uploaded.
    json::Object object = player.profile;
    object["_id"] = text(player.id);
    object["name"] = json::String(player.name);
    object["grade"] = text(player.grade);
    object["point"] = text(player.point);
    object["winning"] = text(0);
    object["vip"] = json::String(player.vip);
    // One more than the number of players with strictly more points, so equal scores share a rank:
    // 30, 20, 20 and 10 points give ranks 1, 2, 2 and 4.
    long rank = 1;
    for (const ServerPlayer& other : players_) {
        if (other.point > player.point) ++rank;
    }
    object["rank"] = text(rank);
    return object;
}

// Rank lists 1 to 3 in the reply's line shape: "Rank1" by highest tower floor, "Rank2" and
// "Rank3" by arena points; level, career, sex and floor come from the uploaded profile.
json::Array TestGameServer::rankList(int kind) const {
    // Sorts pointers, which leaves players_ itself in the order of registration.
    std::vector<const ServerPlayer*> order;
    for (const ServerPlayer& player : players_) order.push_back(&player);
    auto value = [kind](const ServerPlayer* p) { return kind == 1 ? numberOf(p->profile, "floor") : long(p->point); };
    // A stable sort in falling order: players with equal values stay in the order in which they
    // were added, which keeps the list predictable for a test.
    std::stable_sort(order.begin(), order.end(),
                     [&](const ServerPlayer* a, const ServerPlayer* b) { return value(a) > value(b); });
    json::Array list;
    for (const ServerPlayer* player : order) {
        json::Object line;
        line["name"] = json::String(player->name);
        line["vip"] = json::String(player->vip);
        line["level"] = text(numberOf(player->profile, "level"));
        line["value"] = text(value(player));
        line["career"] = text(numberOf(player->profile, "career"));
        line["sex"] = text(numberOf(player->profile, "sex"));
        line["grade"] = text(player->grade);
        line["country"] = json::String(textOf(player->profile, "country"));
        list.append(line);
    }
    return list;
}

std::string TestGameServer::reply(const json::Object& envelope) {
    const std::string command = textOf(envelope, "c");
    auto data = envelope.find("d");
    json::Object result;
    // A combined upload carries an array of requests, each with its own "c" and "d". They run in
    // order and all take effect on the state, but only the reply to the last one is sent back. For
    // "AddPlay" followed by "update", the client gets the four figures of "update", with the
    // points of the fights already counted in.
    if (command == "Combine") {
        json::Object last;
        if (data != envelope.end() && data->element.is<json::Array>()) {
            for (const json::UnknownElement& sub : data->element.as<json::Array>()) {
                // Entries that are no objects are passed over and leave the reply of the entry
                // before them in place.
                if (!sub.is<json::Object>()) continue;
                const json::Object& request = sub.as<json::Object>();
                auto subData = request.find("d");
                last = replyOne(textOf(request, "c"),
                                subData != request.end() && subData->element.is<json::Object>()
                                    ? subData->element.as<json::Object>()
                                    : json::Object());
            }
        }
        result = last.empty() ? json::Object{} : last;
        // Reached when "d" is missing, is no array or holds no object, as replyOne() does not
        // return an empty object.
        if (result.empty()) result["error"] = json::String("empty combine");
    } else {
        const json::Object empty;
        // A missing "d", or one that is no object, counts as an empty object, so replyOne() can
        // look up members without checking first.
        result = replyOne(command, data != envelope.end() && data->element.is<json::Object>()
                                       ? data->element.as<json::Object>()
                                       : empty);
    }
    return json::Writer::toString(result);
}

json::Object TestGameServer::replyOne(const std::string& command, const json::Object& data) {
    if (command == "Server") {
        json::Object server;
        server["no"] = text(1);
        server["name"] = json::String("Loopback");
        // Names this same server, so a client that picks the entry keeps talking to the loopback.
        // host() reads only the port and takes no lock, which matters because the mutex is already
        // held here.
        server["host"] = json::String(host());
        server["status"] = text(1);
        json::Array servers;
        servers.append(server);
        json::Object info;
        info["file"] = json::String("");
        info["change"] = json::String("");
        info["servers"] = servers;
        info["count"] = text(1);
        info["sversion"] = text(1);
        info["notice"] = json::String("1^Welcome to the loopback server");
        info["save"] = text(1);
        info["plist"] = text(1);
        info["check5"] = text(0);
        info["check6"] = text(0);
        info["daily"] = text(0);
        info["discount"] = text(0);
        info["disvip"] = text(10);
        return success(info);
    }
    if (command == "GetTime") {
        json::Object info;
        info["time"] = text(serverTime_);
        info["version"] = text(serverVersion_);
        return success(info);
    }
    if (command == "Register") {
        const std::string name = textOf(data, "name");
        // Any name containing "filter" is refused, which gives tests a way to provoke this
        // refusal. An empty name gets the same reason.
        if (name.empty() || name.find("filter") != std::string::npos) return failure("name contains filter");
        if (findByName(name)) return failure("name exists");
        ServerPlayer player;
        player.id = nextId_++;
        player.name = name;
        player.profile = profileOf(data);
        // Goes in before the reply is built, so that playerObject() ranks the newcomer among the
        // stored players. Grade, points and vip keep the defaults of ServerPlayer.
        players_.push_back(player);
        return success(playerObject(players_.back()));
    }

    // Requests by user id: the number in most, the id text in "update".
    ServerPlayer* self = nullptr;
    // Looked up only after "Register" has returned, since that command may move the players in
    // memory. Nothing below adds a player, so self stays valid to the end. It is null when the id
    // is missing or unknown, and the commands that need a sender refuse then.
    auto id = data.find("_id");
    if (id != data.end()) {
        self = id->element.is<json::String>() ? findById(id->element.as<json::String>().value())
                                              : findById(static_cast<int>(numberOf(data, "_id")));
    }

    if (command == "Refresh") {
        if (!self) return failure("no user");
        json::Object info = playerObject(*self);
        info["time"] = text(serverTime_);
        info["version"] = text(serverVersion_);
        info["diamondadd"] = text(0);
        return success(info);
    }
    if (command == "Rank1" || command == "Rank2" || command == "Rank3") {
        json::Object info;
        info["a"] = rankList(command[4] - '0');
        // The fifth character is the digit, so "Rank2" gives '2' - '0' = 2.
        info["m"] = self ? playerObject(*self)["rank"] : text(0);
        info["vip"] = json::String(self ? self->vip : "0,0,0,0");
        return success(info);
    }
    if (command == "UserQuery") {
        ServerPlayer* target = findByName(textOf(data, "name"));
        if (!target) return failure("no user");
        json::Object info = playerObject(*target);
        info["limit"] = text(20);
        return success(info);
    }
    if (command == "Battle") {
        auto found = records_.find(textOf(data, "name"));
        // A player without records gets the text "1" in place of an array, so a reader has to
        // check the type of "s".
        if (found == records_.end() || found->second.empty()) return success(json::String("1"));
        return success(found->second);
    }
    if (command == "Rival") {
        json::Array rivals;
        for (const ServerPlayer& player : players_) {
            // Leaves the sender out of the list; with an unknown sender, everyone is listed.
            if (self && player.id == self->id) continue;
            rivals.append(playerObject(player));
        }
        json::Array counts;
        for (int i = 0; i < 3; ++i) counts.append(text(1));
        json::Object info;
        info["typeCount"] = counts;
        info["rivals"] = rivals;
        info["time"] = text(serverTime_);
        return success(info);
    }
    if (command == "UpdateRivals") {
        json::Array rivals;
        auto ids = data.find("ids");
        if (ids != data.end() && ids->element.is<json::Array>()) {
            for (const json::UnknownElement& rivalId : ids->element.as<json::Array>()) {
                if (!rivalId.is<json::String>()) continue;
                // The rivals come back in the order of the ids asked for. Unknown ids are dropped,
                // so the reply may be shorter than the request.
                if (ServerPlayer* rival = findById(rivalId.as<json::String>().value())) rivals.append(playerObject(*rival));
            }
        }
        json::Object info;
        info["rivals"] = rivals;
        return success(info);
    }
    if (command == "Rename") {
        const std::string name = textOf(data, "name");
        if (!self) return failure("no user");
        if (name.empty() || name.find("filter") != std::string::npos) return failure("name contains filter");
        // A player may "rename" to the name already held; only another player's name is refused.
        if (ServerPlayer* other = findByName(name); other && other != self) return failure("name exists");
        self->name = name;
        return success(json::Object());
    }
    if (command == "SetVip") {
        if (!self) return failure("no user");
        self->vip = textOf(data, "vip");
        json::Object info;
        info["vip"] = json::String(self->vip);
        return success(info);
    }
    if (command == "AddChan" || command == "AddPlay") {
        // These two commands find the player by name, not through self, so they work without an
        // "_id".
        ServerPlayer* player = findByName(textOf(data, "name"));
        if (!player) return failure("no user");
        auto enemies = data.find("enemy");
        if (enemies != data.end() && enemies->element.is<json::Array>()) {
            for (const json::UnknownElement& entry : enemies->element.as<json::Array>()) {
                if (!entry.is<json::Object>()) continue;
                const json::Object& fight = entry.as<json::Object>();
                const bool won = numberOf(fight, "win") != 0;
                const long points = numberOf(fight, "point");
                // Points never fall below 0: with 10 points, a lost fight worth 15 gives max(0, 10
                // - 15) = 0, and a won one gives 25.
                player->point = std::max(0L, player->point + (won ? points : -points));
                json::Object record;
                record["attack"] = json::String(player->name);
                auto enemy = fight.find("e");
                // A fight without "e" is still recorded, with a default element as its opponent.
                record["defend"] = enemy != fight.end() ? enemy->element : json::UnknownElement();
                record["chType"] = json::String(command == "AddChan" ? "I_ch" : "I_pl");
                record["e"] = record["defend"];
                record["win"] = text(won ? 1 : 0);
                record["point"] = text(points);
                record["gold"] = text(numberOf(fight, "gold"));
                // The index creates the list at the first fight; "Battle" and recordsOf() read it
                // from here.
                records_[player->name].append(record);
            }
        }
        return success(json::Object());
    }
    if (command == "update") {
        if (!self) return failure("no user");
        // Replaces the whole profile instead of merging, so members missing from this upload are
        // gone. Name, grade, points and vip are kept outside it and stay as they were.
        self->profile = profileOf(data);
        json::Object info;
        const json::Object full = playerObject(*self);
        // Sends back only the figures the server keeps itself, not the profile just received.
        for (const char* name : {"grade", "point", "rank", "vip"}) info[name] = full[name];
        return success(info);
    }
    // Has neither "s" nor "f", so it is no success and no refusal. A message that did not parse
    // ends here too, with "" as its command.
    json::Object unknown;
    unknown["error"] = json::String("unknown command");
    return unknown;
}

}  // namespace rqtest
