// make_art: draws every picture of the game and writes it as PNG under the given assets
// folder ("make_art assets"). The pictures are drawn from shapes in code, so restyling means
// editing the drawing and running this again; the same build writes the same bytes every run.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/io/ImageCodec.hpp"
#include "tools/art/Pictures.hpp"

namespace {

bool WritePicture(const std::filesystem::path& root, const art::Picture& picture) {
    const std::filesystem::path file = root / (std::string(picture.path) + ".png");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::cerr << "make_art: cannot create " << file.parent_path().string() << ": "
                  << error.message() << "\n";
        return false;
    }
    if (!engine::WritePng(file, picture.draw())) {
        std::cerr << "make_art: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_art <assets folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int written = 0;
    for (const art::Picture& picture : art::AllPictures()) {
        if (!WritePicture(root, picture)) {
            return 1;
        }
        ++written;
    }
    std::cout << "make_art: " << written << " pictures in " << root.string() << "\n";
    return 0;
}
