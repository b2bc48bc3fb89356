// What the widgets cost when a screen opens: a server notice wrapped into the rich-text panel
// (ASCII and Chinese), and a grid list of many cells filled and culled.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "engine/base/ref.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"

namespace {

constexpr int kGlibcTrimThreshold = 128 * 1024;  // glibc's default

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const std::string kAsciiNotice =
    repeated("The arena opens its gates at noon: every challenger who wins three rounds earns a box. ", 12);
const std::string kChineseNotice = repeated("\xE7\xAB\x9E\xE6\x8A\x80\xE5\x9C\xBA\xE4\xB8\xAD\xE5\x8D\x88\xE5\xBC\x80"
                                            "\xE6\x94\xBE\xEF\xBC\x8C\xE8\xBF\x9E\xE8\x83\x9C\xE4\xB8\x89\xE5\x9C\xBA"
                                            "\xE5\xBE\x97\xE5\xAE\x9D\xE7\xAE\xB1\xE3\x80\x82",
                                            24);

void wrapNotice(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        engine::RefPtr<RQLabelPanel> panel(new RQLabelPanel(700, 4));
        panel->addLabelTTF(text, 20, {255, 255, 255}, 0, false);
        benchmark::DoNotOptimize(panel->getHeight());
        engine::AutoreleasePool::current().drain();
        RQNoticePanel::resetLinkCounters();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK_CAPTURE(wrapNotice, ascii, kAsciiNotice);
BENCHMARK_CAPTURE(wrapNotice, chinese, kChineseNotice);

// The cost per cell is the same from 100 to 1,000 cells. A screen fills its list once, but this
// loop frees a whole list per pass, and past about 512 cells the freed heap top passes glibc's
// trim threshold: the heap went back to the kernel after each pass and was faulted in again in
// the next, which made 1,000 cells cost 14 to 16 times 100. The threshold is raised while timed.
void fillList(benchmark::State& state) {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    const int cells = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::RefPtr<RQListWidget> list(RQListWidget::listWidgetWithWidthHeight(600, 400, 150, 80, false, -3));
        for (int i = 0; i < cells; ++i) {
            list->addItem(new RQListItem(0, 0, 150, 80));
        }
        benchmark::DoNotOptimize(list->getListSize());
        engine::AutoreleasePool::current().drain();
    }
    mallopt(M_TRIM_THRESHOLD, kGlibcTrimThreshold);
}
BENCHMARK(fillList)->Arg(100)->Arg(1000);

}  // namespace
