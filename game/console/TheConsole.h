#pragma once
// The console in the window: the backquote key opens a strip at the top of the screen with a
// line to type a command in and the last answers above it. Enter runs the line, Up and Down
// walk the lines typed this run, Escape or backquote closes it. While it is open the keyboard is
// its own (the input service's text input), so nothing typed moves the player.
//
// It also runs the console lines of a replay, open or not, on the frame they name. One per
// scene, on its own canvas above the rest of the interface (data/ui/console.json); whether it is
// open, the typed lines and the half-typed one outlive the scene loads a sleep or a load makes.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextInput.h"

namespace tw::engine {
class Input;
}

namespace tw {

class TheConsole : public engine::Component {
 public:
  static constexpr engine::KeyCode kToggleKey = engine::KeyCode::Grave;  // the default
  static engine::KeyCode ToggleKey();  // the player's binding of "console"
  static constexpr const char* kToggleText = "`";
  static constexpr size_t kKeptHistory = 100;

  engine::Ref<engine::Object> strip;           // shown while open
  engine::Ref<engine::UIText> answers_text;    // the last answers, the newest at the bottom
  engine::Ref<engine::UITextInput> input_line;

  static TheConsole* Get() { return _instance; }
  static bool IsOpen() { return open_; }
  void Open();
  void Close();
  // Runs the line as typed in the window and keeps it in the history; blank lines do nothing.
  void Submit(const std::string& line);
  static const std::vector<std::string>& History() { return history_; }
  // Closed, with no history: a new run. The runtime's shutdown calls it.
  static void Reset();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("strip", &TheConsole::strip)
        .Field("answers_text", &TheConsole::answers_text)
        .Field("input_line", &TheConsole::input_line);
  }

  static inline TheConsole* _instance = nullptr;

 private:
  void Edit(engine::Input& input);
  void StepHistory(int step);
  void Refresh();

  static inline bool open_ = false;
  static inline std::vector<std::string> history_;
  static inline size_t history_at_ = 0;  // history_.size(): the line being typed
  static inline std::string draft_;      // the line being typed, kept while Up shows older ones
  static inline std::string typed_;      // the input line as it stands
};

}  // namespace tw
