// Mail and friends: the friend list with its requests and recommendations, and the profiles of
// the players met (the server's own players and the fixture's other players).
#include "ServerState.h"

namespace zrtools::fake {

namespace {

// "friend/queryFriends": the account's friend entries, each naming the player ("$self" in the
// fixture) and the other player by their game ids, and the day's recommendations.
json QueryFriends(Call& c) {
    Player& p = *c.player;
    json friends = json::array();
    for (json f : p.social.value("friends", json::array())) {
        if (!f.is_object()) continue;
        for (const char* key : {"plGaUID1", "plGaUID2"})
            if (f.value(key, std::string()) == "$self") f[key] = p.gaUID;
        friends.push_back(std::move(f));
    }
    json reco = p.social.value("frReco", json::object());
    if (!reco.is_object()) reco = json::object();
    if (!reco.contains("listDay")) reco["listDay"] = 0;
    if (!reco.contains("plGaUIDs")) reco["plGaUIDs"] = json::array();
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    r["funcRes"]["frReco"] = reco;
    r["funcRes"]["friends"] = friends;
    return r;
}

json GetPlayerInfos(Call& c) {
    Server& s = c.server;
    json infos = json::array();
    const json ids = c.prm.is_object() ? c.prm.value("plGaUIDs", json::array()) : json::array();
    if (!ids.is_array()) return Reply("INVALID_PARAM");
    for (const json& id : ids) {
        if (!id.is_string()) continue;
        for (const auto& [accountID, a] : s.accounts)
            for (const auto& p : a.players)
                if (p.gaUID == id)
                    infos.push_back({{"playerGUID", p.guid}, {"accountGUID", a.guid}, {"accountID", a.guid},
                                     {"serverID", p.serverID}, {"plGaUID", p.gaUID}, {"nickname", "Tester"}});
        for (const json& profile : s.socialTemplate.value("profiles", json::array()))
            if (profile.is_object() && profile.value("plGaUID", std::string()) == id) infos.push_back(profile);
    }
    json r = Reply("OK");
    r["funcRes"]["plInfos"] = infos;
    return r;
}

}  // namespace

void RegisterSocialCommands(CommandTable& t) {
    t.Add("friend/queryFriends", Needs::Session, QueryFriends);
    t.Add("social/getPlayerInfos", Needs::Nothing, GetPlayerInfos);
}

}  // namespace zrtools::fake
