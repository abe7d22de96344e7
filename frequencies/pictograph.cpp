/*
 * Draws a bar chart whose bars are rows of a small picture read from a file. Picture, scale and
 * bar layout are settled once, on the text screen; the loop after that switches to graphics, asks
 * for a title, draws and waits for a key, so a redo can change the title and nothing else. The
 * arithmetic of scale and positions is done by the pictograph_geometry functions. Too many bars, a
 * bad picture file or a scale that does not fit ends the chart after a message.
 */
#include "frequencies/pictograph.h"

#include <algorithm>
#include <optional>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_file.h"
#include "frequencies/draw_label.h"
#include "frequencies/pictograph_geometry.h"
#include "shell/services/chart_keys.h"
#include "shell/services/colours.h"
#include "shell/services/file_listing.h"

namespace qv::frequencies {

namespace {

constexpr const char* kPrompt = " Choose R:Redo or Esc:End";
constexpr int kPollsBeforeErase = 50;

// A problem with the picture file: one line naming it, then Enter.
void ReportPictureProblem(shell::Session& session, const std::string& message) {
    // The message comes without its full stop, which is added here. Waiting for a line keeps it
    // readable before the caller goes on.
    session.console.printLine();
    session.console.print(message + ". " + std::string(session.profile.pressEnterText));
    session.console.readLine();
}

struct ChosenPicture {
    std::string name;
    PictographImage picture;
};

// The picture file the user names, read and checked; nothing after a problem was reported.
std::optional<ChosenPicture> ChoosePicture(shell::Session& session) {
    services::Console& console = session.console;
    console.printLine();
    // With no picture file to choose from, the question for a name is not asked.
    if (!services::ListFiles(console, "*.img")) {
        ReportPictureProblem(session, "No image file (*.img) found");
        return std::nullopt;
    }
    console.printLine();
    console.print("Choose image file to use for graph (BAR1):");
    std::string name = console.readLine();
    // Enter alone becomes BAR1 and then, having no dot, BAR1.IMG; a name such as PIC.DAT keeps its
    // own ending.
    if (name.empty()) name = "BAR1";
    if (name.find('.') == std::string::npos) name += ".IMG";

    const platform::FileService& files = session.host.files();
    const std::vector<std::string> found = services::MatchingFiles(files, name);
    // The match is joined to the directory that was typed: for pics/bar2.img that is "pics/", for
    // a bare name it is empty.
    const size_t slash = name.find_last_of("/\\");
    const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    // Exactly one match is read. No match, several matches and a failed read all end in the same
    // "not found" message.
    const std::optional<std::string> text =
        found.size() == 1 ? core::ReadWholeFile(files, directory + found.front()) : std::nullopt;
    if (!text) {
        ReportPictureProblem(session, "Image file " + name + " not found");
        return std::nullopt;
    }
    auto parsed = ParsePictographImage(*text);
    // The parser returns either the picture or the text of a problem, so the text is looked for
    // first.
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        ReportPictureProblem(session, "Image file " + name + ": " + *problem);
        return std::nullopt;
    }
    return ChosenPicture{name, std::get<PictographImage>(parsed)};
}

// "The frequency per image will be ...": the user may raise it.
PictographScale AskFrequencyPerImage(shell::Session& session, PictographScale scale) {
    services::Console& console = session.console;
    for (;;) {
        console.printLine();
        console.print("The frequency per image will be " + core::FreeNumberForm(scale.perPicture()) + " Change?(y/N):");
        const std::string change = console.readLine();
        // Anything but Y or y, Enter included, keeps the scale as it is.
        if (change != "Y" && change != "y") return scale;
        console.printLine();
        console.print("Enter frequency per image:");
        const std::string answer = console.readLine();
        // Enter alone is no error: it leads back to the question, where the change can be
        // declined.
        if (answer.empty()) continue;
        const std::optional<double> frequency = core::TypedNumber(answer, core::NumberRange::Single);
        if (!frequency) {
            // Beyond the single range: asked for again.
            console.beep();
            continue;
        }
        // Measured against the scale passed in, which is the smallest frequency that fits; an
        // accepted value is returned at once, without a second question.
        const auto rescaled = RescalePictograph(scale, core::ToSingle(*frequency));
        if (!rescaled) {
            console.beep();
            console.printLine("TOO SMALL");
            console.printLine();
            continue;
        }
        return *rescaled;
    }
}

// R (redo with another title) or Esc; the prompt is erased at every poll from the 50th after
// each showing.
bool WaitForRedo(services::Console& console) {
    // The two functions set below hold the console by reference, which is enough because the wait
    // ends within this call.
    services::ChartKeyWait wait{.letters = "R", .erasePoll = kPollsBeforeErase, .eraseEveryPollFrom = true};
    wait.showPrompt = [&] {
        console.locate(25, 1);
        console.print(kPrompt);
    };
    wait.erasePrompt = [&] {
        console.locate(25, 1);
        console.print(core::Blanks(39));
    };
    return services::WaitForChartKey(console, wait) == 'R';
}

platform::GraphicsImage PictureImage(const PictographImage& picture) {
    platform::GraphicsImage image;
    image.words = picture.image;
    return image;
}

}  // namespace

void Pictograph(shell::Session& session, const PictographInputs& inputs) {
    services::Console& console = session.console;
    services::Graphics& graphics = session.graphics;
    const int k = static_cast<int>(inputs.counts.size());

    // Checked before the screen is reset, so the message appears under whatever is on show.
    if (k > 10) {
        console.locate(25, 1);
        console.print("Too many bars graph. " + std::string(session.profile.pressEnterText));
        console.readLine();
        return;
    }
    shell::ScreenReset(session);
    const std::optional<ChosenPicture> chosen = ChoosePicture(session);
    if (!chosen) return;
    // Points into chosen, which must live as long as the drawing loop.
    const PictographImage* picture = &chosen->picture;
    // The chart computes in single precision, as it holds the counts.
    std::vector<float> counts;
    for (int64_t count : inputs.counts) counts.push_back(static_cast<float>(count));
    // Starting from 0, an empty list or counts that are all 0 leave largest at 0; ScalePictograph
    // then returns nothing and the chart ends before division by it.
    float largest = 0;
    for (float v : counts) largest = std::max(largest, v);

    const std::optional<PictographScale> first = ScalePictograph(picture->step, largest);
    if (!first) {
        ReportPictureProblem(session, "Image file " + chosen->name + ": a step of " + std::string(core::TrimBlanks(core::NumberToText(picture->step))) +
                                          " does not fit the chart");
        return;
    }
    const PictographScale scale = AskFrequencyPerImage(session, *first);
    // Counts become lengths in pictures, and these become pixel positions, with the scale the user
    // agreed to.
    const std::vector<PictographBar> bars =
        LayOutPictograph(PictographBarLengths(counts, scale), inputs.labels, picture->step, picture->height);
    const platform::GraphicsImage image = PictureImage(*picture);

    std::string title = "Frequencies from file " + inputs.databaseName + ", field " + inputs.fieldName;
    for (;;) {
        graphics.switchMode(session.settings.graphicsMode);
        console.clear();
        console.printLine(title);
        console.print("Title (Enter=default):");
        const std::string answer = console.readLine();
        // The typed title replaces the default for good, so after R, Enter alone keeps the last
        // title.
        if (!answer.empty()) title = answer;
        // Removes the title question, so that only the chart is left on the screen.
        console.clear();
        console.locate(1, 11);
        console.printLine(title);

        // The upper line runs from (80,10) to (580,10). The point is then set back, because
        // drawing left it at the right end, and the second stroke goes down to y 180 and right
        // again.
        graphics.setPoint(80, 10, 1);
        graphics.draw("r500");
        graphics.setPoint(80, 10, 1);
        graphics.draw("d170r500");

        for (const PictographBar& bar : bars) {
            DrawLabel(session, 0, bar.labelRow, bar.label);
            // Whole pictures are put first, the last one included; the box in colour 0 then wipes
            // the part beyond the fraction. In the other order the picture would cover the cut.
            for (float x : bar.pictureX) graphics.putImage(x, bar.top, image);
            if (bar.cutLeft) graphics.filledBox(*bar.cutLeft, bar.top, bar.cutRight, bar.top + picture->height, 0);
        }
        console.locate(24, 11);
        console.printLine("Each image represents a frequency of" + core::NumberToText(scale.perPicture()));
        // Any result but R leaves the loop, and the reset below brings back the text screen.
        if (!WaitForRedo(console)) break;
    }
    shell::ScreenReset(session);
}

}  // namespace qv::frequencies
