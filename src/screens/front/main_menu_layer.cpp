/*
 * Builds the start menu from the server record and keeps its two lists, the portrait and the start
 * button in step. initMenu opens and repairs the record, reads the usable servers, picks the
 * current one, loads its three slots and only then builds the nodes. Choosing a server reloads the
 * slots and rebuilds the account list; choosing a slot refreshes the portrait and the start label.
 * The globals iCurServerId and iLastAccount hold the last committed choice, while the lists hold
 * the one on screen, which newGame commits. serverRecord_ must exist before slots are read or the
 * button is updated.
 */
#include "src/screens/front/main_menu_layer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/jni/platform_calls.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/picture_sprite.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_backup_rules.h"
#include "src/screens/front/credits_layer.h"
#include "src/screens/front/screen_factory.h"
#include "src/screens/front/server_list_reply.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/scroll_layer.h"

namespace {

constexpr char kMenuScript[] = "script_main_menu.plist";
constexpr char kWords[] = "customWord.plist";
// Summary fields are level, grade, diamonds, profession and sex, followed by a sixth that
// readAccountInfo does not use. This default therefore reads as level 1, grade 1, and 0 for the
// rest.
constexpr char kEmptySummary[] = "1,1,0,0,0,0";
// The flag lives outside the layer, so it survives when one menu is destroyed and another is
// created. newGame reads it to decide whether loaded data must be reset before another slot is
// started.
bool accountDataLoaded = false;

std::string word(const char* key) { return Utility::getWordWithFile(kWords, key); }

bool debugSwitchOn() { return isTestMode || isOpenAllLevel || isWinQuickly || isTestServer || isFixRecordMode; }

engine::Sprite* asSprite(engine::Node* node) { return dynamic_cast<engine::Sprite*>(node); }

// A null panel or one that is not a sprite is skipped. If the image cannot be loaded the old
// texture stays, but the scale is still set, so the choice remains visible.
void setPanelImage(engine::Node* panel, const char* file, bool chosen) {
    auto* sprite = asSprite(panel);
    if (sprite == nullptr) return;
    if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file)) sprite->setTexture(texture);
    if (chosen) Utility::setExistNodeAnchorPoint(sprite, {0.5f, 0.5f});
    sprite->setScale(chosen ? 1.2f : 1.0f);
}

// The panel chosen before goes back to normal, the chosen one is enlarged; returns its index.
int markChosenPanel(ScrollLayer* list, const char* normalImage, const char* chosenImage) {
    const int previous = list->getPreChoosedSubNodeIndex();
    const int chosen = list->getChoosedSubNodeIndex();
    // When the chosen panel is tapped again both indices are equal, and the reset to the normal
    // image is skipped.
    if (previous != chosen) setPanelImage(list->getSubNodeByIndex(previous), normalImage, false);
    setPanelImage(list->getSubNodeByIndex(chosen), chosenImage, true);
    return chosen;
}

}  // namespace

engine::Scene* MainMenuLayer::scene() { return sceneHolding(createScreen<MainMenuLayer>()); }

void MainMenuLayer::setIsInitData(bool loaded) { accountDataLoaded = loaded; }
bool MainMenuLayer::getIsInitData() { return accountDataLoaded; }
std::string MainMenuLayer::serverUrl() { return sDefaultServerHost + "/Rivenquest.php"; }

MainMenuLayer::~MainMenuLayer() {
    dropUnusedGraphics();
}

bool MainMenuLayer::init() {
    if (!engine::Layer::init()) return false;
    schedule(&MainMenuLayer::tick);
    // The size must be known before initMenu runs, because createAccountList uses it to place its
    // list at the right edge.
    size_ = engine::Director::shared()->getWinSizeInPixels();
    if (debugSwitchOn()) {
        engine::LabelTTF* test = GameTools::createWord("Test", sFontNormal, custom_font_size[0], {255, 0, 0});
        test->setAnchorPoint({0.5f, 1});
        test->setPositionInPixels({200, size_.height});
        addChild(test, 100000);
    }
    initMenu();
    // This has to follow initMenu, which stops the background sound; started earlier, the menu
    // music would be cut off at once.
    GameTools::playBgSound("createRoleBg.mp3");
    if (iSaveChange > 0) {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(std::to_string(iSaveChange) + " keys are changed!", 500,
                                                                200, 1, nullptr, ConfirmLayer::Callback(), false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, 10000);
        }
        // Clearing the counter after the report keeps the same changes from being announced again
        // by the next menu.
        iSaveChange = 0;
    }
    setKeypadEnabled(true);
    engine::log("main menu: %d server(s) listed, server %d slot %d current%s", int(servers_.size()), iCurServerId,
                iLastAccount, isOffline ? ", offline" : "");
    return true;
}

void MainMenuLayer::tick(float /*dt*/) {}

// The steps depend on each other: the record is opened, a missing server count is repaired, an old
// layout is converted, and only then are servers read. The current server and slot are settled
// after that, since the slots and the nodes are built from them.
void MainMenuLayer::initMenu() {
    RQUserDefault::SaveCounter batch;
    setTouchEnabled(true);
    const std::string script = std::string(sPathUIScript) + kMenuScript;
    Utility::addChildFromScript(this, script);
    Utility::addTouchRectFromScript(script, this, touchRects_);
    GameTools::stopBgSound();

    serverRecord_ = std::make_unique<Record>(sServerListKey[0], true);
    Record& record = *serverRecord_;
    // "-1" stands for no save file. It stays current until newGame puts a slot's file name here.
    sCurRecordFile = "-1";
    // The record can only switch this on; a value that is already true is not lowered by a record
    // without the key.
    if (!isOpenSL) isOpenSL = record.getBoolForKey("openSL");
    timeoffset = record.getIntegerForKey("timeoffset");

    int count = 0;
    // If the check asks for the backup and a _bak file exists, the record is read again from it
    // and the player is told. With no such file the count stays 0, so the default server is
    // written below, and isNewUser makes the last listed server current.
    if (Utility::isUseBakRecordFromServer(&record)) {
        if (Utility::isExistFile(record.getEncryptFilePath() + "_bak")) {
            isUserBakRecord = true;
            record.readAndDecrypt(true);
            record.setIntegerForKey("server_count", record.getIntegerForKey("server_count"));
            showBox(word("recordError"));
            count = record.getIntegerForKey("server_count");
        } else {
            record.setBoolForKey("isNewUser", true);
        }
    } else {
        count = record.getIntegerForKey("server_count");
    }
    if (count <= 0) {
        saveAsNewRecordMode();
        count = record.getIntegerForKey("server_count");
    }
    // The flag is set even when convertToNewRecord finds no old hero and returns early, so the
    // conversion is tried once per record.
    if (!record.getBoolForKey("isNewRecord") && iLanguage != 3) {
        convertToNewRecord();
        record.setBoolForKey("isNewRecord", true);
    }

    const auto readServers = [&](int total) {
        servers_.clear();
        // At most 64 entries are read, whatever count the record claims. A count of 500 still
        // stops after server_63.
        for (int i = 0; i < std::min(total, 64); ++i) {
            const std::string key = "server_" + std::to_string(i);
            ServerInfo server;
            server.id = record.getIntegerForKey((key + "_id").c_str());
            server.status = record.getIntegerForKey((key + "_status").c_str());
            server.url = record.getStringForKey((key + "_url").c_str());
            // The record can be edited by the server too: an address with a scheme, blanks or
            // control characters is never sent to.
            if (server.url.empty() || !server_list::isAcceptableHost(server.url)) continue;
            server.accounts = record.getStringForKey((key + "_account").c_str());
            server.name = record.getStringForKey((key + "_name").c_str());
            // Skipped entries make the position in servers_ differ from the number in the record.
            // If server_1 has no usable address, server_2 sits at position 1 but keeps recordIndex
            // 2, and its keys must be built from the 2.
            server.recordIndex = i;
            servers_.push_back(server);
        }
    };
    readServers(count);
    if (servers_.empty()) {
        // Every stored server lost its address: fall back to the default server.
        saveAsNewRecordMode();
        readServers(record.getIntegerForKey("server_count"));
    }

    // This is a record index, the number in the "server_N" keys, and not ServerInfo::id. It is
    // compared with recordIndex throughout.
    iCurServerId = record.getIntegerForKey("lastServer");
    if (servers_.empty()) {
        // Not even the default server has a usable address: the menu stands with no server, and
        // nothing can be started until one is given.
        engine::log("main menu: no server has a usable address (default \"%s\"); none is listed",
                    sDefaultServerHost.c_str());
    } else {
        // A new user starts on the last listed server instead of the stored one. The flag is
        // cleared in the same step, so later visits follow lastServer.
        if (record.getBoolForKey("isNewUser")) {
            record.setBoolForKey("isNewUser", false);
            iCurServerId = servers_.back().recordIndex;
            record.setIntegerForKey("lastServer", iCurServerId);
        }
        if (chosenServerPosition() < 0) {
            engine::log("main menu: the last server %d is not listed; the newest listed server is current",
                        iCurServerId);
            // Only the current value moves here; lastServer in the record keeps its old number
            // until newGame stores a choice.
            iCurServerId = servers_.back().recordIndex;
        }
    }
    // The stored slot is forced into 0 to 2, so a stored 7 selects slot 2 and a negative number
    // slot 0.
    iLastAccount = std::clamp(record.getIntegerForKey("lastAccount"), 0, kSlotsShown - 1);

    // The order matters: createMenuUi makes its account panels from accounts_, and
    // changeStartBtnStatus needs the account list and the portrait holder that createMenuUi
    // creates.
    readAccountInfo(iCurServerId);
    createMenuUi();
    changeStartBtnStatus();
    if (engine::Node* soundSwitch = Utility::getNodeByTag(this, "0,3", 0)) soundSwitch->setVisible(false);
}

// Translates the record index in iCurServerId into a position in servers_. It gives -1 when that
// server was skipped or the list is empty, so callers must check before indexing.
int MainMenuLayer::chosenServerPosition() const {
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        if (servers_[i].recordIndex == iCurServerId) return int(i);
    }
    return -1;
}

// Fills accounts_ with exactly kSlotsShown entries, however many the record lists. With
// "a,-1,-1,-1,-1" the first slot gets file a, the next two are empty and the last two entries are
// not read. A shorter list leaves the remaining slots at "-1", so a clamped slot number is a valid
// index.
void MainMenuLayer::readAccountInfo(int serverIndex) {
    accounts_.clear();
    Record& record = *serverRecord_;
    const std::vector<std::string> entries =
        GameTools::splitString(record.getStringForKey(("server_" + std::to_string(serverIndex) + "_account").c_str()), ",");
    Record names(sServerListKey[1], false);
    for (int j = 0; j < kSlotsShown; ++j) {
        AccountInfo account;
        if (std::size_t(j) < entries.size()) account.file = entries[std::size_t(j)];
        if (account.file != "-1" && !account.file.empty()) {
            account.name = record.getStringForKey((account.file + "_name").c_str());
            // A name missing from the server record is looked up under the same file name in the
            // second record.
            if (account.name.empty()) account.name = names.getStringForKey(account.file.c_str());
            std::string summary = record.getStringForKey(account.file.c_str());
            if (summary.empty()) {
                // The default is written back, not just used for display. changeStartBtnStatus
                // reads the summary from the record again and would treat a listed save with an
                // empty one as a new game.
                record.setStringForKey(account.file.c_str(), kEmptySummary);
                summary = kEmptySummary;
            }
            const std::vector<std::string> fields = GameTools::splitString(summary, ",");
            // Five fields are enough, as the sixth is not used. With fewer, all the numbers keep
            // their default of 0 instead of being partly filled.
            if (fields.size() >= 5) {
                account.level = GameTools::leadingInt(fields[0]);
                account.grade = GameTools::leadingInt(fields[1]);
                account.diamonds = GameTools::leadingInt(fields[2]);
                account.profession = GameTools::leadingInt(fields[3]);
                account.sex = GameTools::leadingInt(fields[4]);
            }
        } else {
            account.file = "-1";
        }
        accounts_.push_back(account);
    }
}

void MainMenuLayer::createMenuUi() {
    portraitHolder_ = ClipLayer::layerWithClipWidthHeight(323, 275);
    if (engine::Node* host = Utility::getNodeByTag(this, "0,200", 0)) {
        if (portraitHolder_) host->addChild(portraitHolder_, -1);
    }
    if (engine::Node* host = Utility::getNodeByTag(this, "0,100", 0)) {
        // With no listed server the position is -1, and the label shows the heading with an empty
        // name.
        const int position = chosenServerPosition();
        const std::string name = position >= 0 ? servers_[std::size_t(position)].name : "";
        engine::LabelTTF* label =
            GameTools::createWord(word("current_server") + ": " + name, sFontNormal, custom_font_size[0], {247, 156, 57});
        label->setPositionInPixels({host->getContentSizeInPixels().width / 2 - 20, 30});
        host->addChild(label);
    }
    createServerList();
    createAccountList(iLastAccount);
}

// Builds one panel per server in the order of servers_. That order must be kept, because
// choosedServer and newGame use the list's chosen index directly as an index into servers_. If the
// list cannot be created, newGame falls back to chosenServerPosition.
void MainMenuLayer::createServerList() {
    const bool android = iPlatfrom == 0;
    serverList_ = ScrollLayer::layerWithWidthAndHeight(android ? 320 : 340, android ? 380 : 405);
    if (serverList_ == nullptr) return;
    serverList_->setPositionInPixels(android ? engine::Point{0, 50} : engine::Point{0, 105});
    serverList_->setChildPos(android ? engine::Point{15, -20} : engine::Point{30, -20});
    addChild(serverList_);
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        serverList_->insertSubNode(createAServerPanel(servers_[i]), int(i) - 1);
    }
    serverList_->setChoosedCallBack(this, &MainMenuLayer::choosedServer);
    // A position of -1, as with no servers, is raised to 0 before it reaches the list.
    const int position = std::max(chosenServerPosition(), 0);
    serverList_->setChoosedSubNodeIndex(position, nullptr);
    serverList_->setScrollLayerPosByIndex(position);
}

engine::Node* MainMenuLayer::createAServerPanel(const ServerInfo& server) {
    engine::Sprite* panel = Utility::pictureSprite("MainMenu/server_unchoose.png");
    const engine::Size size = panel->getContentSizeInPixels();
    const float y = (size.height + 10) / 2;
    engine::Sprite* icon = Utility::pictureSprite("MainMenu/server_icon.png");
    icon->setPositionInPixels({40, y});
    panel->addChild(icon);
    // The clamp keeps the status inside the five colours and the matching word keys, so 9 is shown
    // as 4. Only the display is clamped; newGame tests the raw status.
    const int status = std::clamp(server.status, 0, 4);
    // The name's colour code is repeated after the status word so that the closing bracket returns
    // to it. Status 1 puts #53c100 in front of its word.
    const std::string text = "#f0ffa4" + server.name + " (" + sServerStatusColor[status] +
                             word(("server_status_" + std::to_string(status)).c_str()) + "#f0ffa4" + ")";
    if (engine::Layer* label = GameTools::createDiffColorWord(text, sFontNormal, custom_font_size[0], {0, 0.5f}, 0, false)) {
        label->setPositionInPixels({82, y});
        panel->addChild(label);
    }
    return panel;
}

// Loads and shows the slots of the tapped server but leaves iCurServerId alone. Looking through
// servers therefore changes nothing stored as the last choice; that happens in newGame.
void MainMenuLayer::choosedServer() {
    if (serverList_ == nullptr) return;
    const int chosen = markChosenPanel(serverList_, "MainMenu/server_unchoose.png", "MainMenu/server_choosed.png");
    if (chosen < 0 || std::size_t(chosen) >= servers_.size()) return;
    const int recordIndex = servers_[std::size_t(chosen)].recordIndex;
    readAccountInfo(recordIndex);
    // The remembered slot belongs to the last server only, so any other server opens on slot 0.
    createAccountList(recordIndex == serverRecord_->getIntegerForKey("lastServer") ? iLastAccount : 0);
}

void MainMenuLayer::createAccountList(int chosenSlot) {
    // The list is rebuilt from accounts_ each time, so the old one has to leave the layer before
    // its pointer is overwritten. Otherwise the slots of two servers would lie on top of each
    // other.
    if (accountList_) accountList_->removeFromParent(true);
    const bool android = iPlatfrom == 0;
    const int width = android ? 320 : 360;
    accountList_ = ScrollLayer::layerWithWidthAndHeight(width, android ? 440 : 475);
    if (accountList_ == nullptr) return;
    // Subtracting the list's own width puts it flush with the right edge: at a screen width of
    // 1280, a 320 wide list starts at 960.
    accountList_->setPositionInPixels({size_.width - float(width), android ? 50.0f : 105.0f});
    accountList_->setChildPos(android ? engine::Point{30, -20} : engine::Point{60, -20});
    addChild(accountList_);
    for (const AccountInfo& account : accounts_) accountList_->addSubNode(createAAccountPanel(account));
    accountList_->setChoosedCallBack(this, &MainMenuLayer::choosedAccount);
    accountList_->setChoosedSubNodeIndex(std::clamp(chosenSlot, 0, kSlotsShown - 1), nullptr);
}

engine::Node* MainMenuLayer::createAAccountPanel(const AccountInfo& account) {
    engine::Sprite* panel = Utility::pictureSprite("MainMenu/account_unchoose.png");
    const engine::Size size = panel->getContentSizeInPixels();
    const float y0 = (size.height + 10) / 2;
    const engine::Color3B colour{255, 237, 176};
    if (account.file != "-1") {
        // Each profession takes two clips in a row, picked by sex: profession 3 with sex 1 gives
        // clip7. A face that cannot be found is left out and the rest of the panel is still built.
        if (engine::Sprite* face = Utility::spriteWithSpriteFile(
                "touxiang fang.sprite", "clip" + std::to_string(account.profession * 2 + account.sex))) {
            face->setAnchorPoint({0.5f, 0.5f});
            face->setScale(0.68f);
            face->setPositionInPixels({50, y0});
            panel->addChild(face);
        }
        engine::LabelTTF* name = GameTools::createWord(account.name, sFontTitle, custom_font_size[0], colour);
        name->setAnchorPoint({0, 0});
        name->setPositionInPixels({90, 52});
        panel->addChild(name);
        engine::LabelTTF* level =
            GameTools::createWord("Lv." + std::to_string(account.level), sFontTitle, custom_font_size[13], colour);
        level->setAnchorPoint({0, 0});
        level->setPositionInPixels({90, 22});
        panel->addChild(level);
        if (engine::Sprite* diamonds = GameTools::createDiaWithNum(account.diamonds)) {
            diamonds->setAnchorPoint({0, 0});
            diamonds->setPositionInPixels({144, 20});
            panel->addChild(diamonds);
        }
        // The badge clip is numbered by the grade itself. It is anchored at its top right corner,
        // so scaling it does not move it away from the panel's corner.
        if (engine::Sprite* badge = Utility::spriteWithSpriteFile("junjie.sprite", "clip" + std::to_string(account.grade))) {
            badge->setAnchorPoint({1, 1});
            badge->setPositionInPixels({size.width - 25, size.height - 10});
            // Our grade shields are taller than the slot leaves above the diamonds' figure.
            badge->setScale(0.8f);
            panel->addChild(badge);
        }
    } else {
        engine::Sprite* empty = Utility::pictureSprite("MainMenu/nullRecord_RoleHeand.png");
        empty->setPositionInPixels({50, y0});
        empty->setScale(0.7f);
        panel->addChild(empty);
        engine::LabelTTF* label = GameTools::createWord(word("no_record"), sFontTitle, iFontSize[20], colour);
        label->setPositionInPixels({150, y0});
        panel->addChild(label);
    }
    return panel;
}

void MainMenuLayer::choosedAccount() {
    if (accountList_ == nullptr) return;
    markChosenPanel(accountList_, "MainMenu/account_unchoose.png", "MainMenu/account_choosed.png");
    changeStartBtnStatus();
}

// A missing list gives slot 0, and an index outside the range, such as -1, is pulled into it. The
// result can index accounts_ once readAccountInfo has run.
int MainMenuLayer::chosenSlot() const {
    const int slot = accountList_ ? accountList_->getChoosedSubNodeIndex() : 0;
    return std::clamp(slot, 0, kSlotsShown - 1);
}

// Decides between continue and new game for the chosen slot and leaves the answer in hasRecord_,
// which newGame relies on. A slot counts as a record when it names a file and the server record
// holds a summary for that file.
void MainMenuLayer::changeStartBtnStatus() {
    hasRecord_ = false;
    const int slot = chosenSlot();
    const std::string file = std::size_t(slot) < accounts_.size() ? accounts_[std::size_t(slot)].file : "-1";
    const std::string summary = file == "-1" ? "" : serverRecord_->getStringForKey(file.c_str());
    auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,0,1", 0));
    // The holder is emptied first in both cases; otherwise the portrait of the slot chosen before
    // would stay beside the new one.
    if (portraitHolder_) portraitHolder_->removeAllChildren(true);
    if (!summary.empty()) {
        if (label) label->setString(word("continue"));
        hasRecord_ = true;
        const AccountInfo& account = accounts_[std::size_t(slot)];
        // The portrait files count from 1 while the face clips count from 0, hence the extra 1.
        // Profession 3 with sex 0 uses clip6 in the slot and play7.png here.
        const int n = account.profession * 2 + account.sex + 1;
        engine::Sprite* portrait = Utility::pictureSprite("skill/headImages/play" + std::to_string(n) + ".png");
        portrait->setAnchorPoint({0, 0});
        engine::Point at{0, 0};
        // Four portraits need their own offset inside the clipped area. Profession 1 with sex 1
        // gives n = 4 and is placed at y = -42; numbers not listed stay at the origin.
        if (n == 4) at = {0, -42};
        if (n == 8) at = {0, -63};
        if (n == 20) at = {30, 0};
        if (n == 22) at = {-20, -63};
        portrait->setPositionInPixels(at);
        if (portraitHolder_) portraitHolder_->addChild(portrait);
    } else {
        if (label) label->setString(word("newGame"));
        engine::Sprite* empty = Utility::pictureSprite("MainMenu/null_record.png");
        empty->setAnchorPoint({0, 0});
        empty->setPositionInPixels({40, 10});
        if (portraitHolder_) portraitHolder_->addChild(empty);
    }
}

// Only the first touch counts, and the first rectangle containing it ends the search even if its
// tag has no action. Where rectangles overlap, their order in touchRects_ decides.
void MainMenuLayer::ccTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty()) return;
    const engine::Point at = touches.front()->getLocation();
    for (const TouchRect& rect : touchRects_) {
        if (!rect.rect.containsPoint(at)) continue;
        if (rect.tag == 0) {
            Utility::handleBtnCallBack(asSprite(rect.node), this, &MainMenuLayer::newGame, {0.5f, 0.5f}, "UI_enter.mp3");
        } else if (rect.tag == 1) {
            Utility::handleBtnCallBack(sBtnEffectFile, asSprite(rect.node), this, &MainMenuLayer::GameAbout,
                                       {0.5f, 0.5f}, "UI_click.wav");
        }
        return;
    }
}

void MainMenuLayer::GameAbout() {
    if (CreditsLayer* credits = CreditsLayer::create()) addChild(credits, 20);
}

void MainMenuLayer::keyBackClicked() {
    if (getChildByTag(kQuitBoxTag) != nullptr) return;
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(word("outgame_warning"), 500, 200, 0, this,
                                                            &MainMenuLayer::Quit, false, engine::TextAlignment::Center)) {
        addChild(box, 10000);
    }
}

void MainMenuLayer::Quit() {
    engine::Director::shared()->end();
    engine::jni::terminateProcess();
}

// The box has no callback, so it cannot continue or undo anything. The caller must return or clean
// up itself, as newGame does after each message.
void MainMenuLayer::showBox(const std::string& text) {
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 250, 1, nullptr, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, 11);
    }
}

// The number is appended to the text. newGame passes 1 and 10 for its two file checks, and
// otherwise 3 for a refused save or the result of readHero.
void MainMenuLayer::showRecordError(int code) { showBox(word("record_error") + ":" + std::to_string(code)); }
