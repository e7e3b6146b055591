// longarm-soundgen RECIPE.json OUT.wav: synthesises one sound recipe into a 16-bit mono WAV clip.
#include "engine/audio/sound_synth.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    // Wrong usage exits with 2 and a failed run with 1, so a calling script can tell them apart.
    if (argc != 3) {
        std::fprintf(stderr, "usage: longarm-soundgen RECIPE.json OUT.wav\n");
        return 2;
    }
    try {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) throw std::runtime_error(std::string(argv[1]) + ": cannot open");
        std::stringstream text;
        // Reads the whole recipe into memory, since the synthesiser takes it as one string.
        text << file.rdbuf();
        const auto clip = engine::SynthesiseSound(text.str(), argv[1]);
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        clip->SaveWav(argv[2]);
    } catch (const std::exception& error) {
        // Failures to open, synthesise or save that throw all end here as one line on stderr.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
