/*
 * Draws nodes on the CPU into an RGBA image and shows that image through a texture. drawNode()
 * visits a node with the Canvas as its renderer, and the Canvas rasterises two triangles per quad
 * straight into image_. The texture receives the pixels in end(), which drawNode() and clear()
 * call themselves outside a begin/end pair; inside one, several draws share a single handover.
 * initWithSize() must succeed before drawing, as it creates the image, texture and canvas.
 */
#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/resources/content_scale.h"

namespace engine {

// A software renderer onto an RGBA image: triangles filled by edge functions, nearest-texel
// sampling, colours multiplied in, source-over blending, and the scissor box.
class RenderTexture::Canvas : public Renderer {
public:
    explicit Canvas(Image& image) : image_(image) {}

    void drawQuad(const Texture2D* texture, const Quad& quad) override {
        // A texture whose image went to a renderer is decoded again for the while of the draw.
        const RefPtr<Image> pixels = texture ? texture->readPixels() : RefPtr<Image>();
        // Both halves wind the same way, so they run along the shared diagonal in opposite
        // directions and ownsEdge() accepts it for exactly one of them.
        triangle(pixels.get(), quad.bottomLeft, quad.bottomRight, quad.topLeft);
        triangle(pixels.get(), quad.bottomRight, quad.topRight, quad.topLeft);
    }
    void drawSolidRect(const Point (&corners)[4], Color4B color) override {
        const QuadVertex bl{corners[0], {}, color}, br{corners[1], {}, color}, tl{corners[2], {}, color},
            tr{corners[3], {}, color};
        triangle(nullptr, bl, br, tl);
        triangle(nullptr, br, tr, tl);
    }
    void enableScissor() override { scissor_ = true; }
    void setScissorBox(int x, int y, int width, int height) override { box_ = {x, y, width, height}; }
    void disableScissor() override { scissor_ = false; }

private:
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Twice the signed area of a, b, p: positive when p lies to the left of the line from a to b.
    // For (0, 0), (4, 0), (0, 3) it is 12.
    static float edge(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

    // Pixels on an edge belong to one triangle only (the top-left rule), so the two halves of a
    // quad never blend their shared diagonal twice.
    static bool ownsEdge(Point from, Point to) {
        // Assumes counter-clockwise corners with y upwards: a left edge then runs down and a top
        // edge runs left.
        const float dx = to.x - from.x, dy = to.y - from.y;
        return dy < 0 || (dy == 0 && dx < 0);
    }

    void triangle(const Image* texture, const QuadVertex& first, const QuadVertex& second, const QuadVertex& third) {
        float area = edge(first.position, second.position, third.position);
        // Collapsed triangles, such as the second half of each quad in a radial progress fan,
        // cover nothing and would cause a division by almost zero below.
        if (std::fabs(area) < 1e-6f) {
            return;
        }
        // Mirroring transforms can reverse the winding. Swapping two corners restores
        // counter-clockwise order, on which both the sign test for inside and the edge ownership
        // depend.
        const bool counterClockwise = area > 0;
        const QuadVertex& a = first;
        const QuadVertex& b = counterClockwise ? second : third;
        const QuadVertex& c = counterClockwise ? third : second;
        area = std::fabs(area);
        const bool ownsA = ownsEdge(b.position, c.position), ownsB = ownsEdge(c.position, a.position),
                   ownsC = ownsEdge(a.position, b.position);
        const int width = image_.getWidth(), height = image_.getHeight();
        // Clipping the bounding box to the image is what keeps blend() within the pixel buffer,
        // since it does no range check of its own.
        int minX = std::max(0, int(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
        int maxX = std::min(width - 1, int(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
        int minY = std::max(0, int(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
        int maxY = std::min(height - 1, int(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
        if (scissor_) {
            // The box can only shrink the range, and it uses the same bottom-left origin as y
            // here. Its last pixel is x + width - 1, so a width of 0 gives an empty loop.
            minX = std::max(minX, box_.x);
            maxX = std::min(maxX, box_.x + box_.width - 1);
            minY = std::max(minY, box_.y);
            maxY = std::min(maxY, box_.y + box_.height - 1);
        }
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const Point p(float(x) + 0.5f, float(y) + 0.5f);  // pixel centres; origin at the bottom left
                // Each weight comes from the edge opposite its corner. Inside the triangle all are
                // positive and they add up to 1, so they blend colours and texture coordinates
                // directly.
                const float wa = edge(b.position, c.position, p) / area;
                const float wb = edge(c.position, a.position, p) / area;
                const float wc = edge(a.position, b.position, p) / area;
                if (wa < 0 || wb < 0 || wc < 0 || (wa == 0 && !ownsA) || (wb == 0 && !ownsB) || (wc == 0 && !ownsC)) {
                    continue;
                }
                float rgba[4] = {
                    (a.color.r * wa + b.color.r * wb + c.color.r * wc) / 255,
                    (a.color.g * wa + b.color.g * wb + c.color.g * wc) / 255,
                    (a.color.b * wa + b.color.b * wb + c.color.b * wc) / 255,
                    (a.color.a * wa + b.color.a * wb + c.color.a * wc) / 255,
                };
                if (texture) {
                    const float u = a.texCoord.x * wa + b.texCoord.x * wb + c.texCoord.x * wc;
                    const float v = a.texCoord.y * wa + b.texCoord.y * wb + c.texCoord.y * wc;
                    sample(*texture, u, v, rgba);
                }
                // Image rows start at the top while y starts at the bottom: with height 100, y = 0
                // goes to row 99.
                blend(x, height - 1 - y, rgba);
            }
        }
    }

    static void sample(const Image& texture, float u, float v, float (&rgba)[4]) {
        // The clamp makes coordinate 1.0 hit the last texel: at width 64 it gives 64, brought back
        // to 63. Coordinates outside 0..1 repeat the border texel and do not wrap.
        const int tx = std::clamp(int(u * float(texture.getWidth())), 0, texture.getWidth() - 1);
        const int ty = std::clamp(int(v * float(texture.getHeight())), 0, texture.getHeight() - 1);
        const unsigned char* texel = texture.getData() + (std::size_t(ty) * texture.getWidth() + tx) * texture.bytesPerPixel();
        for (int i = 0; i < 3; ++i) rgba[i] *= float(texel[i]) / 255;
        if (texture.hasAlpha()) rgba[3] *= float(texel[3]) / 255;
    }

    void blend(int x, int row, const float (&src)[4]) {
        unsigned char* dst = image_.getData() + (std::size_t(row) * image_.getWidth() + x) * 4;
        const float alpha = std::clamp(src[3], 0.0f, 1.0f);
        const float dstAlpha = float(dst[3]) / 255;
        // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
        // resulting alpha. Half-opaque red on a transparent pixel stays full red with alpha 0.5;
        // half-opaque white on opaque black gives 128 with alpha 1. The check on outAlpha covers
        // two fully transparent inputs.
        const float outAlpha = alpha + dstAlpha * (1 - alpha);
        for (int i = 0; i < 3; ++i) {
            const float value = outAlpha > 0 ? (src[i] * alpha + float(dst[i]) / 255 * dstAlpha * (1 - alpha)) / outAlpha : 0;
            dst[i] = static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        }
        dst[3] = static_cast<unsigned char>(std::lround(outAlpha * 255));
    }

    Image& image_;
    bool scissor_ = false;
    Box box_;
};

// Defined here because destroying the unique_ptr needs the complete Canvas type, which the header
// only declares.
RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
    auto* canvas = new RenderTexture();
    if (!canvas->initWithSize(width, height)) {
        delete canvas;
        return nullptr;
    }
    canvas->autorelease();
    return canvas;
}

bool RenderTexture::initWithSize(int width, int height) {
    const float scale = contentScaleFactor();
    const int pixelsWide = static_cast<int>(std::lround(float(width) * scale));
    const int pixelsHigh = static_cast<int>(std::lround(float(height) * scale));
    // Checked in pixels after scaling and before any allocation, so a refused size leaves the
    // members as they were.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::kMaxSide || pixelsHigh > Image::kMaxSide) {
        return false;
    }
    std::vector<unsigned char> transparent(std::size_t(pixelsWide) * pixelsHigh * 4, 0);
    image_.reset(Image::create());
    image_->initWithRawData(transparent.data(), pixelsWide, pixelsHigh, true);
    texture_.reset(Texture2D::createWithImage(image_.get()));
    // The canvas holds a plain reference to the image, so it has to be made anew whenever image_
    // is replaced.
    canvas_ = std::make_unique<Canvas>(*image_);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(Color4F color) {
    clear(color);
    begin();
}

void RenderTexture::drawNode(Node* node) {
    if (!node || !image_) {
        return;
    }
    const float scale = contentScaleFactor();
    // Nodes work in points and the canvas in pixels: at scale 2 the point (10, 5) lands on pixel
    // (20, 10).
    node->visit(*canvas_, AffineTransform::scaling(scale, scale));
    if (!drawing_) {
        end();
    }
}

void RenderTexture::end() {
    drawing_ = false;
    if (texture_) {
        // Refills the same texture object, so pointers obtained from getTexture() stay usable.
        texture_->initWithImage(image_.get());
    }
}

void RenderTexture::clear(Color4F color) {
    if (!image_) {
        return;
    }
    auto byte = [](float c) { return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    const unsigned char rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // Overwrites pixels, alpha included, without blending, and ignores the scissor box. Components
    // are clamped first, so 1.5 becomes 255.
    for (std::size_t i = 0; i < image_->getDataLen(); i += 4) {
        std::copy(rgba, rgba + 4, image_->getData() + i);
    }
    if (!drawing_) {
        end();
    }
}

// Reads the image rather than the texture, so drawing not yet handed over by end() is saved too.
bool RenderTexture::saveToFile(const std::string& pngPath) const { return image_ && image_->saveToPNG(pngPath); }

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    if (!texture_) {
        return;
    }
    const Size size = getContentSize();
    const Color4B white{255, 255, 255, 255};
    // Texture coordinate 1 goes with the lower corners because the image's first row is its top.
    Quad quad{{nodeToSurface.apply({0, 0}), {0, 1}, white},
              {nodeToSurface.apply({size.width, 0}), {1, 1}, white},
              {nodeToSurface.apply({0, size.height}), {0, 0}, white},
              {nodeToSurface.apply({size.width, size.height}), {1, 0}, white}};
    renderer.drawQuad(texture_.get(), quad);
}

}  // namespace engine
