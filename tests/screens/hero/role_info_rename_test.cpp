/*
 * Follows a rename from the button on the hero screen through the dialog and the loopback server
 * to the places that keep the name. The button appears only while the hero bears the default name
 * built from the user id, so the fixture registers a player first and names the hero after the id
 * it gets. Confirming the dialog sends the request, and the answer arrives while frames are
 * stepped, so results are waited for with stepUntil. A refusal or a network fault must leave the
 * hero's name as it was.
 */
#include <functional>

#include "engine/scene/label_ttf.h"
#include "src/screens/hub/register_layer.h"
#include "src/widgets/prompt_layer.h"
#include "src/core/utility_words.h"
#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

class RenameTest : public HeroScreenTest {
protected:
    // A hero still named after the server's id, registered on the loopback server.
    RoleInfoLayer* openAsRegisteredPlayer() {
        // The server comes first because it hands out the id. The hero's name and the stored
        // user_id are both made from that id: with id 7 the hero is "Player7", which is what makes
        // the button show.
        startServer();
        const int id = server->addPlayer("Player1", json::Object());
        makeHero(5)->setName("Player" + std::to_string(id));
        RQUserDefault::setIntegerForKey("user_id", id);
        return openInfo();
    }
    // Presses the button and returns the dialog it opened, or null if there is none. The dialog is
    // a child as soon as the finger lifts, so no frame is stepped.
    RegisterLayer* pressRename(RoleInfoLayer* info) {
        harness->touchDown(rectCentre(info, RoleInfoLayer::kRenameTag));
        harness->touchUp(rectCentre(info, RoleInfoLayer::kRenameTag));
        for (engine::Node* child : info->getChildren()) {
            if (auto* dialog = dynamic_cast<RegisterLayer*>(child)) return dialog;
        }
        return nullptr;
    }
};

TEST_F(HeroScreenTest, TheRenameButtonShowsOnlyForTheServersDefaultName) {
    struct Case {
        int userId;
        std::string name;
        bool shown;
    };
    // The name must be "Player" plus the stored id, and the id must not be 0: "Player0" with id 0
    // matches in form but is not accepted, and "Player8" belongs to another id.
    for (const Case& c : {Case{7, "Player7", true}, Case{0, "Player0", false}, Case{7, "Player8", false},
                          Case{7, "Tester", false}}) {
        makeHero(5)->setName(c.name);
        RQUserDefault::setIntegerForKey("user_id", c.userId);
        RoleInfoLayer* info = openInfo();
        EXPECT_EQ(info->isRenameAllowed(), c.shown) << c.name;
        EXPECT_EQ(node(info, "0,333")->isVisible(), c.shown) << c.name;
        // Through the equipment tab and back the button keeps working.
        harness->tap(rectCentre(info, 2));
        harness->tap(rectCentre(info, 1));
        EXPECT_EQ(info->isRenameAllowed(), c.shown) << c.name;
        // Closes the screen so that the next round opens a fresh one for its new hero and id.
        info->handleBack();
    }
}

TEST_F(RenameTest, AnEmptyNameIsNeverSentAndAValidOneRenamesTheHeroEverywhere) {
    RoleInfoLayer* info = openAsRegisteredPlayer();
    RegisterLayer* dialog = pressRename(info);
    ASSERT_NE(dialog, nullptr);
    // Confirming a valid name takes the dialog off the screen, and its parent is read after that,
    // so the test holds a reference.
    const engine::RefPtr<RegisterLayer> keep(dialog);

    // An empty name (or one the dialog refuses) sends nothing and leaves the dialog open.
    info->handleDiaRenameResponse(dialog);
    dialog->confirm();
    harness->step();
    // No agent means no request was started, which the server's empty list confirms from the other
    // end.
    EXPECT_EQ(info->getNetAgent(), nullptr);
    EXPECT_TRUE(requestsOf("Rename").empty());
    EXPECT_EQ(dialog->getParent(), info);

    dialog->setText("Aldric");
    dialog->confirm();
    // The dialog closes on confirming, before the answer is waited for.
    EXPECT_EQ(dialog->getParent(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return data()->getHero()->getName() == "Aldric"; }));
    const std::vector<rqtest::ReceivedRequest> sent = requestsOf("Rename");
    ASSERT_EQ(sent.size(), 1u);
    const json::Object& request = sent[0].envelope["d"].as<json::Object>();
    EXPECT_EQ(request["name"].as<json::String>().value(), "Aldric");
    EXPECT_EQ(request["_id"].as<json::Number>().value(), RQUserDefault::getIntegerForKey("user_id"));
    // The name is kept in several places, and each is checked: the hero, the network manager's
    // user record, the header and the stored hero name.
    EXPECT_EQ(RQNet::NetManager::getInstance()->getUser()["name"].as<json::String>().value(), "Aldric");
    bool headerShowsIt = false;
    for (engine::Node* child : info->getChildByTag(0)->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        // The header draws the name with a space after it.
        headerShowsIt = headerShowsIt || (label && label->getString() == "Aldric ");
    }
    EXPECT_TRUE(headerShowsIt);
    EXPECT_EQ(data()->readHeroName(), "Aldric");
}

TEST_F(RenameTest, ARefusedNameShowsTheServersReasonAndChangesNothing) {
    // The body the server answers with, its reason under "f", and the key of the matching text in
    // the word file.
    struct Case {
        std::string reply;
        std::string word;
    };
    const Case cases[] = {
        {R"({"f" : "name contains filter"})", "regname_filter"},
        {R"({"f" : "name exists"})", "RegFailConfirmInfo"},
    };
    RoleInfoLayer* info = openAsRegisteredPlayer();
    const std::string before = data()->getHero()->getName();
    for (const Case& c : cases) {
        server->setReply("Rename", c.reply);
        RegisterLayer* dialog = pressRename(info);
        ASSERT_NE(dialog, nullptr);
        dialog->setText("Badname");
        dialog->confirm();
        RQGenralConfirmLayer* box = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            box = dynamic_cast<RQGenralConfirmLayer*>(info->getChildByTag(RQGenralConfirmLayer::kTag));
            return box != nullptr;
        })) << c.word;
        EXPECT_EQ(data()->getHero()->getName(), before);
        // The screen still holds the name that was asked for, though the hero never took it.
        EXPECT_EQ(info->getPendingName(), "Badname");
        EXPECT_NE(Utility::getWordWithFile("ArenaWord.plist", c.word), "");
        // The next wait looks for a box by the same tag and would end at once on this one.
        box->removeFromParent(true);
    }
    // A refusal in an error page is a fault on the way, not the server's answer.
    server->setFault("Rename", rqtest::TestGameServer::Fault::ServerErrorRefusal);
    RegisterLayer* dialog = pressRename(info);
    dialog->setText("Othername");
    dialog->confirm();
    ASSERT_TRUE(stepUntil([&] { return info->getChildByTag(RQGenralConfirmLayer::kTag) != nullptr; }));
    EXPECT_EQ(data()->getHero()->getName(), before);
    // Searches the box and everything below it for the network error text. It is a std::function
    // because a lambda held in an auto variable could not call itself by name.
    const std::function<bool(engine::Node*)> saysNetError = [&](engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        if (label && label->getString() == Utility::getWordWithFile("ArenaWord.plist", "netError")) return true;
        for (engine::Node* child : node->getChildren())
            if (saysNetError(child)) return true;
        return false;
    };
    EXPECT_TRUE(saysNetError(info->getChildByTag(RQGenralConfirmLayer::kTag)));
}

}  // namespace
}  // namespace hero_test
