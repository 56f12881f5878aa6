// The page's entry points: main() starts the collection with the options page.js reads from the
// address; the driver, the first gesture's sound and the tab's visibility come in through exported
// functions.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "web/WebPage.h"

namespace {

web::WebPage* page = nullptr;

void onAnimationFrame()
{
    page->frame();
    page->flushLog(true);
}

}  // namespace

extern "C" {

/// One driver command (docs/driver.md); the answer lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* tw_web_drive(const char* line)
{
    static std::string answer;
    if (page == nullptr) {
        answer = R"({"ok":false,"error":"the page has not started"})";
        return answer.c_str();
    }
    answer = page->drive(line);
    page->flushLog();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void tw_web_start_sound()
{
    if (page != nullptr) {
        page->startSound();
        page->flushLog();
    }
}

EMSCRIPTEN_KEEPALIVE void tw_web_set_hidden(int hidden)
{
    if (page != nullptr) {
        page->setHidden(hidden != 0);
        page->flushLog();
    }
}

}  // extern "C"

EM_JS(void, markMain, (), { performance.mark('tarnwick-main'); });

int main(int argc, char** argv)
{
    markMain();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::Options options;
    std::string error;
    if (!desktop::parseCommandLine(arguments, options, error)) {
        std::fprintf(stderr, "tarnwick-puzzles: %s\n", error.c_str());
        return 2;
    }
    // The page lives as long as the tab.
    page = new web::WebPage;
    if (!page->start(options)) {
        delete page;
        page = nullptr;
        return 1;
    }
    page->flushLog();
    emscripten_set_main_loop(onAnimationFrame, 0, false);
    return 0;
}
