/*
 * Edits UTF-8 text by whole code points. Append and Backspace build a new string and hand it to
 * SetText, which cuts it to the limit and raises onValueChanged only if the text differs.
 */
#include "engine/ui/InputField.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Byte length of the first `limit` code points of UTF-8 text.
size_t PrefixBytes(const std::string& text, int limit) {
  int points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Checked at the lead byte of the next point, so the last one kept stays whole: "aé" with
    // limit 1 gives 1.
    if (points == limit) return i;
    ++points;
  }
  return text.size();
}

}  // namespace

void InputField::SetText(const std::string& value) {
  std::string cut = characterLimit > 0 ? value.substr(0, PrefixBytes(value, characterLimit)) : value;
  if (cut == text) return;
  text = std::move(cut);
  onValueChanged.Invoke(text);
}

void InputField::Append(const std::string& utf8) {
  if (!interactable) return;
  SetText(text + utf8);
}

void InputField::Backspace() {
  if (!interactable || text.empty()) return;
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  SetText(text.substr(0, end));
}

void InputField::EndEdit() { onEndEdit.Invoke(text); }

}  // namespace engine
