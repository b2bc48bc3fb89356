#include "src/screens/hub/register_layer.h"

#include "src/widgets/prompt_handler.h"

RegisterLayer* RegisterLayer::layerWithHandlers(engine::Layer* parent, IPromptHandler* confirm,
                                                IPromptHandler* cancel) {
    auto* layer = new RegisterLayer(parent, confirm, cancel);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RegisterLayer::RegisterLayer(engine::Layer* parent, IPromptHandler* confirm, IPromptHandler* cancel)
    : parent_(parent), confirm_(confirm), cancel_(cancel) {}

RegisterLayer::~RegisterLayer() {
    delete confirm_;
    delete cancel_;
}

bool RegisterLayer::insertText(const std::string& characters) {
    if (text_.size() > kMaxTextLength) return false;
    text_ += characters;
    return true;
}

int RegisterLayer::handleConfirm() { return confirm_ ? confirm_->execute(this) : 0; }

int RegisterLayer::handleCancel() { return cancel_ ? cancel_->execute(this) : 0; }
