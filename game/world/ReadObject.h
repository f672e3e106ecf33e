#pragma once
// Something to read in the world, a sign or a book: the read action shows its title and text
// in the text reading panel.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw {

class ReadObject : public engine::Component {
 public:
  std::string title;
  std::string text;

  template <class F>
  static void Describe(F& f) {
    f.Field("title", &ReadObject::title).Field("text", &ReadObject::text);
  }
};

}  // namespace tw
