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

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int files() const { return files_; }
    long long bytes() const { return bytes_; }

private:
    std::string Prepare(const std::string& path, const char* extension);
    void Written(const std::string& fileName, bool ok);

    std::string root_;
    std::string error_;
    int files_ = 0;
    long long bytes_ = 0;
};

}  // namespace cs
