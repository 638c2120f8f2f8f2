// make_art: draws every picture of the game and writes it as PNG under the given assets
// folder ("make_art assets"). The pictures are drawn from shapes in code, so restyling means
// editing the drawing and running this again; the same build writes the same bytes every run.
// "make_art --stage-sheet TABLE ASSETS OUT.png" draws the review sheet of a stage table with
// the pictures and font under ASSETS.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/io/ImageCodec.hpp"
#include "engine/io/Resources.hpp"
#include "game/art/Pictures.hpp"
#include "game/rules/StageTable.hpp"
#include "tools/art/StageSheet.hpp"

namespace {

bool WritePicture(const std::filesystem::path& root, const engine::DrawnPicture& picture) {
    const std::filesystem::path file = root / (std::string(picture.path) + ".png");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::cerr << "make_art: cannot create " << file.parent_path().string() << ": "
                  << error.message() << "\n";
        return false;
    }
    if (const std::string problem = engine::WritePng(file, picture.draw({})); !problem.empty()) {
        std::cerr << "make_art: cannot write " << file.string() << ": " << problem << "\n";
        return false;
    }
    return true;
}

int StageSheet(const std::filesystem::path& tableFile, const std::filesystem::path& assets,
               const std::filesystem::path& out) {
    std::ifstream in(tableFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "make_art: " << tableFile.string() << ": missing or unreadable\n";
        return 1;
    }
    const auto parsed = game::ParseStageTable(tableFile.string(), text.str());
    if (parsed.error) {
        std::cerr << "make_art: " << *parsed.error << "\n";
        return 1;
    }
    std::string error;
    const auto sheet = art::DrawStageSheet(parsed.table, engine::Resources(assets), error);
    if (!sheet) {
        std::cerr << "make_art: " << error << "\n";
        return 1;
    }
    if (const std::string problem = engine::WritePng(out, *sheet); !problem.empty()) {
        std::cerr << "make_art: cannot write " << out.string() << ": " << problem << "\n";
        return 1;
    }
    std::cout << "make_art: " << parsed.table.stages.size() << " stages drawn in " << out.string()
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--stage-sheet") {
        return StageSheet(argv[2], argv[3], argv[4]);
    }
    if (argc != 2) {
        std::cerr << "usage: make_art <assets folder>\n"
                     "       make_art --stage-sheet <stage table> <assets folder> <out.png>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int written = 0;
    for (const engine::DrawnPicture& picture : game::art::AllPictures()) {
        if (!WritePicture(root, picture)) {
            return 1;
        }
        ++written;
    }
    std::cout << "make_art: " << written << " pictures in " << root.string() << "\n";
    return 0;
}
