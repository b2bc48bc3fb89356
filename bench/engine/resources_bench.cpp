// Costs the screens pay often: measuring words (the rich-text panel searches its wrap points by
// measuring), laying out a wrapped paragraph, drawing it, and reading a property list.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/ref.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/text_layout.h"

namespace {

// The English words are split by spaces while the Chinese sentence has none inside it, so wrapping
// here must also cope with multi-byte text that offers no space to break at.
const std::string kParagraph =
    "The caravan left the oasis at dawn. 商队在黎明时分离开绿洲。 Three riders watched the dunes for the "
    "glint of steel, while the cook counted water skins and sang of the old kings under the sand.";

void measureWord(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::measureTextWidth("adventurer", "Helvetica", 20));
    }
}
BENCHMARK(measureWord);

void layoutParagraph(benchmark::State& state) {
    engine::TextStyle style;
    style.fontSize = 20;
    style.boxWidth = 300;
    for (auto _ : state) {
        // The layout is built and destroyed in each pass, so the time includes freeing its lines.
        benchmark::DoNotOptimize(engine::layoutText(kParagraph, style).lines.size());
    }
}
BENCHMARK(layoutParagraph);

void renderParagraph(benchmark::State& state) {
    engine::TextStyle style;
    style.fontSize = 20;
    style.boxWidth = 300;
    // Laid out once before the loop, which leaves the drawing alone in the measured time.
    const engine::TextLayout layout = engine::layoutText(kParagraph, style);
    for (auto _ : state) {
        // A pool for each pass lets go of what the call autoreleases, so memory does not grow with
        // the iteration count.
        engine::AutoreleasePool::push();
        benchmark::DoNotOptimize(engine::renderText(layout));
        engine::AutoreleasePool::pop();
    }
}
BENCHMARK(renderParagraph);

void readPropertyList(benchmark::State& state) {
    std::string xml = "<plist><dict>";
    // Entry 7, for example, is a dictionary under key "7" whose x is 21.
    for (int i = 0; i < 200; ++i) {
        xml += "<key>" + std::to_string(i) + "</key><dict><key>type</key><string>Sprite</string><key>x</key><integer>" +
               std::to_string(i * 3) + "</integer><key>visible</key><true/></dict>";
    }
    xml += "</dict></plist>";
    for (auto _ : state) {
        engine::AutoreleasePool::push();
        benchmark::DoNotOptimize(engine::plist::dictionaryWithData(xml));
        engine::AutoreleasePool::pop();
    }
    // Total bytes parsed, from which the reporter derives a throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(readPropertyList);

}  // namespace
