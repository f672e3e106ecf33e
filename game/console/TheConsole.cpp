#include "game/console/TheConsole.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/console/Console.h"
#include "game/controls/Bindings.h"

namespace tw {

// Before the controls (-51 and later) read the keys: the frame the console opens, they see none.
TW_REGISTER_COMPONENT(TheConsole, -100)

namespace {

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { TheConsole::Reset(); });
  return true;
}();

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

void TheConsole::Reset() {
  _instance = nullptr;
  open_ = false;
  history_.clear();
  history_at_ = 0;
  draft_.clear();
  typed_.clear();
}

void TheConsole::OnCreate() { _instance = this; }

void TheConsole::OnStart() {
  if (engine::UITextInput* line = input_line.Get()) line->SetValue(typed_);
  // Still open from the scene before (a sleep or a load while typing).
  if (open_) Open();
  Refresh();
}

void TheConsole::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  // The keyboard goes back to the game with the scene; the next scene's console takes it again
  // if the console is still open, and a scene without one leaves it to the game.
  if (open_)
    if (engine::Input* in = engine::Input::Find()) in->StopTextInput();
}

void TheConsole::Open() {
  open_ = true;
  if (engine::Input* in = engine::Input::Find()) in->StartTextInput();
  history_at_ = history_.size();
  Refresh();
}

engine::KeyCode TheConsole::ToggleKey() { return Bindings::Get().Key("console"); }

void TheConsole::Close() {
  open_ = false;
  if (engine::Input* in = engine::Input::Find()) in->StopTextInput();
  Refresh();
}

void TheConsole::OnFrame() {
  engine::Input* in = engine::Input::Find();
  if (!in) return;
  for (const std::string& line : in->Commands()) Console::Run(line);
  if (!open_) {
    if (!Bindings::Get().capturing && in->GetKeyDown(ToggleKey())) Open();
  } else {
    Edit(*in);
  }
  Refresh();
}

void TheConsole::Edit(engine::Input& input) {
  engine::UITextInput* line = input_line.Get();
  for (const engine::Input::TextEntry& entry : input.TextInput()) {
    if (entry.key == ToggleKey()) {
      Close();
      return;
    }
    switch (entry.key) {
      case engine::KeyCode::Escape:
        Close();
        return;
      case engine::KeyCode::Return:
      case engine::KeyCode::KeypadEnter:
        if (line) {
          const std::string typed = line->text;
          line->Clear();
          typed_.clear();
          Submit(typed);
        }
        continue;
      case engine::KeyCode::UpArrow: StepHistory(-1); continue;
      case engine::KeyCode::DownArrow: StepHistory(1); continue;
      default: break;
    }
    if (!line) continue;
    if (entry.key == engine::KeyCode::None) {
      // The backquote that closes the console never lands in the line.
      std::string text = entry.text;
      text.erase(std::remove(text.begin(), text.end(), kToggleText[0]), text.end());
      line->Insert(text);
    } else {
      line->EditKey(entry.key);
    }
    typed_ = line->text;
  }
}

void TheConsole::Submit(const std::string& line) {
  if (IsBlank(line)) return;
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  if (history_.size() > kKeptHistory) history_.erase(history_.begin());
  history_at_ = history_.size();
  draft_.clear();
  Console::Run(line);
}

void TheConsole::StepHistory(int step) {
  engine::UITextInput* line = input_line.Get();
  if (!line || history_.empty()) return;
  if (history_at_ == history_.size()) draft_ = line->text;
  if (step < 0 && history_at_ > 0) --history_at_;
  else if (step > 0 && history_at_ < history_.size()) ++history_at_;
  else return;
  line->SetValue(history_at_ == history_.size() ? draft_ : history_[history_at_]);
  typed_ = line->text;
}

void TheConsole::Refresh() {
  if (engine::Object* s = strip.Get(); s && s->IsActiveSelf() != open_) s->SetActive(open_);
  if (engine::UITextInput* line = input_line.Get()) line->focused = open_;
  if (engine::UIText* text = answers_text.Get()) {
    std::string all;
    for (const std::string& answer : Console::Answers()) all += (all.empty() ? "" : "\n") + answer;
    if (text->text != all) text->SetText(std::move(all));
  }
}

}  // namespace tw
