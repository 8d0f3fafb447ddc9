/*
 * Turns resource paths into files under one root folder and keeps the tally for the run. Each
 * writer prepares the folder, hands the data to an encoder and reports the result to Written.
 * Failures are kept, not thrown, so a run goes on and the caller asks ok() at the end.
 */
#include "Output.h"

#include <filesystem>
#include <system_error>

#include "Image.h"
#include "OggFile.h"
#include "WavFile.h"

namespace cs {

namespace fs = std::filesystem;

Output::Output(std::string root) : root_(std::move(root)) {}

std::string Output::Prepare(const std::string& path, const char* extension) {
    const fs::path file = fs::path(root_) / (path + extension);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The name is still returned after a failure; the write that then fails cannot replace this
    // earlier, more telling error.
    if (ec && error_.empty())
        error_ = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return file.string();
}

void Output::Written(const std::string& fileName, bool ok) {
    if (!ok) {
        if (error_.empty()) error_ = "cannot write " + fileName;
        return;
    }
    ++files_;
    std::error_code ec;
    bytes_ += static_cast<long long>(fs::file_size(fileName, ec));
}

void Output::Png(const std::string& path, const Image& image) {
    const std::string file = Prepare(path, ".png");
    Written(file, image.WritePng(file));
}

void Output::DropOther(const std::string& path, const char* extension) {
    std::error_code ec;
    // A file that is not there is no error for remove, so first runs pass quietly.
    fs::remove(fs::path(root_) / (path + extension), ec);
}

void Output::Wav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    DropOther(path, ".ogg");
    const std::string file = Prepare(path, ".wav");
    Written(file, WavFile::Write(file, samples, sampleRate));
}

void Output::Ogg(const std::string& path, const std::vector<float>& samples, int sampleRate,
                 float quality) {
    DropOther(path, ".wav");
    const std::string file = Prepare(path, ".ogg");
    Written(file, OggFile::Write(file, samples, sampleRate, quality));
}

}  // namespace cs
