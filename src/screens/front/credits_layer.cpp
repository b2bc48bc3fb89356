/*
 * Builds a static page of pictures in one of three layouts chosen by iLanguage, over a background
 * colour, and takes it down at the first touch. init() does all the building: it registers for
 * touches, then adds the background first so that the pictures lie on top of it. The positions are
 * in pixels and derive from the window size at that moment. ccTouchBegan() leads straight to
 * handleBack(), which detaches the page from its parent.
 */
#include "src/screens/front/credits_layer.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_words.h"
#include "src/core/picture_sprite.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/screens/front/screen_factory.h"

namespace {

constexpr char kEngineLogo[] = "MainMenu/engine_logo.png";

// Places one picture by its pixel position on the page, which holds it as a child from then on.
// The scale changes only the drawn size, not the position.
void addPicture(engine::Node* page, const char* file, engine::Point at, float scale = 1.0f) {
    engine::Sprite* picture = Utility::pictureSprite(file);
    picture->setPositionInPixels(at);
    picture->setScale(scale);
    page->addChild(picture);
}

}  // namespace

CreditsLayer* CreditsLayer::create() { return createScreen<CreditsLayer>(); }

bool CreditsLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
    const float w = size.width;
    const float h = size.height;
    // Horizontal centre, from which the side pictures are offset: in a window 960 wide, c is 480,
    // so c - 300 is 180 and c + 300 is 780.
    const float c = w / 2;
    // Language 4 changes two things, a white background instead of black and its own layout below.
    const bool partner = iLanguage == 4;
    const engine::Color4B background = partner ? engine::Color4B{255, 255, 255, 255} : engine::Color4B{0, 0, 0, 255};
    addChild(engine::LayerColor::create(background));
    if (iLanguage == 6) {
        addPicture(this, "MainMenu/zand.png", {c, h / 3}, 0.5f);
        addPicture(this, "MainMenu/zand2012.png", {c - 300, h / 3}, 0.5f);
        addPicture(this, "MainMenu/zerezovov.png", {c, 2 * h / 3});
        addPicture(this, kEngineLogo, {c + 300, h / 3});
        addPicture(this, "MainMenu/contact.png", {c, 80});
    } else if (partner) {
        addPicture(this, "MainMenu/zand.png", {c + 200, h / 2 + 205});
        addPicture(this, "MainMenu/zand2012.png", {c - 200, h / 2 + 205});
        addPicture(this, "MainMenu/zerezovov.png", {c, h / 2 - 25});
        addPicture(this, kEngineLogo, {c, 155});
        addPicture(this, "MainMenu/contact.png", {c, 65});
    } else {
        addPicture(this, "MainMenu/zand.png", {c - 150, h / 2 + 205});
        addPicture(this, "MainMenu/zand2012.png", {c + 200, h / 2 + 205});
        addPicture(this, "MainMenu/zerezovov.png", {c, h / 2 - 60});
        addPicture(this, kEngineLogo, {c, 100});
    }
    // Any one of these four switches is enough to show the version label.
    if (isTestMode || isOpenAllLevel || isWinQuickly || isTestServer) {
        engine::LabelTTF* version = GameTools::createWord(
            Utility::getWordWithFile("customWord.plist", "version") + "测试版本:舞者开启,龙岛关卡开启", sFontNormal,
            iFontSize[20], sDefaultWordColor);
        // The anchor is the label's bottom right corner, so a text of any length ends at the
        // window's edge and grows to the left.
        version->setAnchorPoint({1, 0});
        version->setPositionInPixels({w, 0});
        addChild(version);
    }
    return true;
}

bool CreditsLayer::ccTouchBegan(engine::Touch* /*touch*/) {
    GameTools::playSysSoundEffect("UI_click.wav");
    handleBack();
    return true;
}

void CreditsLayer::handleBack() {
    // Called from our own touch callback: keep the page alive until the frame ends.
    retain();
    // Balances the retain above: the pool gives up that reference later, so the object outlives
    // its removal from the parent and ccTouchBegan() can still return through it.
    autorelease();
    removeFromParent(true);
}
