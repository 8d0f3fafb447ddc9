#pragma once
// Where the generators write: files by resource path under one root folder,
// with a count of what was written and the first failure.
#include <string>
#include <vector>

namespace cs {

class Image;

class Output {
public:
    explicit Output(std::string root);

    // "ui/star_full" -> root/ui/star_full.png
    void Png(const std::string& path, const Image& image);
    // 16-bit PCM mono; samples are -1 ... 1.
    void Wav(const std::string& path, const std::vector<float>& samples, int sampleRate);
    // Ogg Vorbis mono at a VBR quality (-0.1 ... 1), for the longer sounds.
    void Ogg(const std::string& path, const std::vector<float>& samples, int sampleRate,
             float quality);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int files() const { return files_; }
    long long bytes() const { return bytes_; }

private:
    std::string Prepare(const std::string& path, const char* extension);
    void Written(const std::string& fileName, bool ok);
    // A sound found under both names would be read as the PCM one, so a
    // sound that changed form leaves no copy of its old form behind.
    void DropOther(const std::string& path, const char* extension);

    std::string root_;
    std::string error_;
    int files_ = 0;
    long long bytes_ = 0;
};

}  // namespace cs
