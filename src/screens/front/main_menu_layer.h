#pragma once

// MainMenuLayer: the start menu. It lists the game servers of the server record and, for the
// chosen server, three account slots (portrait, name, level, grade badge, diamonds, or an empty
// slot). The start button starts the game on the chosen slot (continue or new game); a second
// button opens the credits; the back key asks to quit.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class Scene;
}
class ClipLayer;
class Record;
class ScrollLayer;

struct ServerInfo {
    int id = 0;
    int status = 0;
    std::string url;
    std::string name;
    std::string accounts;
    int recordIndex = 0;  // the server's list index in the record
};

struct AccountInfo {
    std::string name;
    int level = 0;
    int grade = 0;
    int diamonds = 0;
    int profession = 0;
    int sex = 0;
    std::string file = "-1";
};

// Server status colours by status 0..4.
inline constexpr const char* sServerStatusColor[5] = {"#ff6600", "#53c100", "#009cff", "#ff1313", "#009cff"};

class MainMenuLayer : public engine::Layer {
public:
    static constexpr int kSlotsShown = 3;
    static constexpr int kQuitBoxTag = 10086;

    static engine::Scene* scene();
    // Whether the current account's game data is loaded.
    static void setIsInitData(bool loaded);
    static bool getIsInitData();
    // The default server address: the default host + "/Rivenquest.php".
    static std::string serverUrl();

    ~MainMenuLayer() override;
    bool init() override;
    void initMenu();
    void readAccountInfo(int serverIndex);
    void createMenuUi();
    void createServerList();
    engine::Node* createAServerPanel(const ServerInfo& server);
    void createAccountList(int chosenSlot);
    engine::Node* createAAccountPanel(const AccountInfo& account);
    void choosedServer();
    void choosedAccount();
    void changeStartBtnStatus();
    void newGame();
    void resetData();
    void saveAsNewRecordMode();
    void convertToNewRecord();
    void GameAbout();
    void keyBackClicked() override;
    void Quit();
    void tick(float dt);

    void ccTouchesBegan(const engine::TouchList& touches) override;

    const std::vector<ServerInfo>& getServers() const { return servers_; }
    const std::vector<AccountInfo>& getAccounts() const { return accounts_; }
    ScrollLayer* getServerList() const { return serverList_; }
    ScrollLayer* getAccountList() const { return accountList_; }
    bool hasRecord() const { return hasRecord_; }
    // The list position of the server shown as current (its index into getServers()).
    int chosenServerPosition() const;

private:
    void showBox(const std::string& text);
    void showRecordError(int code);
    int chosenSlot() const;

    TouchRectList touchRects_;
    engine::Size size_;
    std::unique_ptr<Record> serverRecord_;
    std::vector<ServerInfo> servers_;
    std::vector<AccountInfo> accounts_;
    ClipLayer* portraitHolder_ = nullptr;
    ScrollLayer* serverList_ = nullptr;
    ScrollLayer* accountList_ = nullptr;
    bool hasRecord_ = false;
};
