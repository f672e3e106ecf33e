#pragma once
// What the fuzz targets share: a quiet log, a scratch folder for the files a loader wants on
// disk, and a copy of the bundled data that a fuzzed file can join.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tw::fuzz {

// Sends the log nowhere, at every level, so each message is still formatted (a bad format
// argument is a bug the fuzzer should see) but nothing slows the run down.
void QuietLog();

// A folder of this process's own, removed when it exits. The user's config and data folders
// point into it, so nothing a target runs touches the real ones.
const std::filesystem::path& Scratch();

// `to` (created) holds a link to every entry of `from`, so a loader sees the real files there
// beside whatever the target writes.
void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to);

// The bundled data folder in the scratch folder, built once: every part of the real data is
// linked except the one named, which is a real, empty folder for the target to fill.
std::filesystem::path DataWithOwn(const std::string& own);

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size);

}  // namespace tw::fuzz
