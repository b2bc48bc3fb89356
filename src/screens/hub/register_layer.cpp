#include "src/screens/hub/register_layer.h"

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "src/widgets/prompt_handler.h"

namespace {
constexpr std::size_t kLongestName = 12;
constexpr std::size_t kShortestName = 3;
}  // namespace

RegisterLayer* RegisterLayer::layerWithHandlers(engine::Node* /*parent*/, IPromptHandler* confirm, IPromptHandler* cancel) {
    auto* dialog = new RegisterLayer();
    dialog->confirmHandler_ = confirm;
    dialog->cancelHandler_ = cancel;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

RegisterLayer::~RegisterLayer() {
    delete confirmHandler_;
    delete cancelHandler_;
}

bool RegisterLayer::typeCharacter(char character) {
    if (text_.size() > kLongestName) return false;
    text_.push_back(character);
    return true;
}

void RegisterLayer::setText(const std::string& text) {
    text_.clear();
    for (char character : text) typeCharacter(character);
}

void RegisterLayer::confirm() {
    if (text_.size() < kShortestName || text_.size() > kLongestName || confirmHandler_ == nullptr) return;
    const engine::RefPtr<RegisterLayer> keep(this);
    confirmHandler_->execute(this);
}

void RegisterLayer::cancel() {
    if (cancelHandler_ == nullptr) return;
    const engine::RefPtr<RegisterLayer> keep(this);
    cancelHandler_->execute(this);
}

void RegisterLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -120, true);
    engine::Layer::onEnter();
}

void RegisterLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    engine::Layer::onExit();
}

bool RegisterLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }
