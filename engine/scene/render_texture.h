#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"

namespace engine {

// A picture that nodes are drawn into, then shown like a sprite (its content size, anchor at
// the centre) or saved. Drawing is done on the CPU, so it works headless and needs no GPU.
//
//   RenderTexture* canvas = RenderTexture::create(200, 100);
//   canvas->beginWithClear({0, 0, 0, 1});
//   canvas->drawNode(someNode);   // someNode's position is taken in the canvas's points
//   canvas->end();                // the texture now shows it
class RenderTexture : public Node {
public:
    // Size in points; null when empty or larger than a texture may be.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(Color4F color);
    // Draws the node and its children (a node never added elsewhere, or one whose parent's
    // transform is to be ignored) with the canvas's bottom left as the origin.
    void drawNode(Node* node);
    // Hands what was drawn to the texture.
    void end();
    // Fills the whole picture at once, outside begin/end too.
    void clear(Color4F color);

    Texture2D* getTexture() const { return texture_.get(); }
    const Image* getImage() const { return image_.get(); }
    bool saveToFile(const std::string& pngPath) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;

    RenderTexture();

private:
    class Canvas;

    RefPtr<Image> image_;
    RefPtr<Texture2D> texture_;
    std::unique_ptr<Canvas> canvas_;
    bool drawing_ = false;
};

}  // namespace engine
