/*
 * Builds the default spdlog logger from a console sink and an optional file sink, and lets a
 * scoped capture listen in on it. A capture joins the logger that is the default when it is
 * constructed and leaves the one that is the default when it is destroyed, so Init, which installs
 * a new logger, has to come before a capture and not during its life.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <filesystem>

namespace tw::engine {

void Log::Init(const std::string& file_path, bool quiet_console) {
  std::vector<spdlog::sink_ptr> sinks;
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  // Only the console gets quieter; the file still receives debug messages.
  console->set_level(quiet_console ? spdlog::level::warn : spdlog::level::info);
  sinks.push_back(console);
  if (!file_path.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file_path).parent_path(), ec);
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file_path, true));
    } catch (const spdlog::spdlog_ex& e) {
      // Goes straight to the console sink because the new logger does not exist yet.
      console->log(spdlog::details::log_msg("tillwork", spdlog::level::warn,
                                            std::string("cannot open log file ") + file_path + ": " + e.what()));
    }
  }
  auto logger = std::make_shared<spdlog::logger>("tillwork", sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::debug);
  logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  spdlog::set_default_logger(logger);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;
  // Readers do not hold the base sink's mutex, so the lines need a lock that both sides take.
  std::mutex read_mutex;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::lock_guard lock(read_mutex);
    // The payload is a view valid only during the call, hence the copy; it has no time or level
    // prefix.
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  spdlog::default_logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(sink_->read_mutex);
  return sink_->lines;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

size_t LogCapture::Count(const std::string& text) const {
  std::lock_guard lock(sink_->read_mutex);
  return static_cast<size_t>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->read_mutex);
  sink_->lines.clear();
}

}  // namespace tw::engine
