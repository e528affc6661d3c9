#pragma once
// Recordings on disk: one JSON object a line (docs/recordings.md). The
// writer streams a run to its file as the frames go (a line only when the
// input changes, and a check every checkEvery frames); the reader takes a
// whole file back and refuses, saying why, one of another format or program
// version, one that is damaged, and one that is cut short.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "replay/Recording.h"

// The lines of the format, each with its newline.
std::string HeaderLine(const RecordingHeader& header);
std::string InputLine(const InputChange& change);
std::string CheckLine(const Checkpoint& checkpoint);
std::string EndLine(long long frames, const RunCheck& last);

// A recording's text read back. `program` is the version the recording
// must come from. On refusal, returns nothing and sets `error` to one of
//   "not a zendrift recording ...", "recorded by zendrift V ...",
//   "a recording in format N ...", "damaged: line L ...", "truncated: ...".
std::optional<Recording> ParseRecording(std::string_view text, std::string_view program, std::string& error);
// The same from a file ("cannot read FILE" when it cannot be opened).
std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string_view program,
                                       std::string& error);

class RecordingWriter {
  public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates (or replaces) the file and writes the header; false with `error` set.
    bool Open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
    bool open() const { return file_ != nullptr; }
    void Write(const InputChange& change);
    // Checks are flushed to the disk, so a run that is killed leaves the
    // file up to its last second (refused as cut short, but readable).
    void Write(const Checkpoint& checkpoint);
    // Writes the end line and closes the file; false when any write failed.
    bool Close(long long frames, const RunCheck& last, std::string& error);

  private:
    void Put(const std::string& line);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    bool failed_ = false;  // a write did not reach the file
};
