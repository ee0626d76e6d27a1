/*
 * Splits a text into words in a single pass. Quoted and escaped pieces are added to the current
 * word, so quotes may open in its middle: a"b c"d is the one word "ab cd".
 */
#include "base/shell_words.h"

namespace tarivo {

std::vector<std::string> SplitShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word)
        words.push_back(std::move(word));
      word.clear();
      in_word = false;
      ++i;
      continue;
    }
    // Set before any quote is looked at, so that '' gives an empty word instead of none.
    in_word = true;
    if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      word += text.substr(i + 1,
                          close == std::string_view::npos ? std::string_view::npos : close - i - 1);
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (c == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size() &&
            std::string_view("\\\"$`").find(text[i + 1]) != std::string_view::npos) {
          ++i;
        }
        word += text[i++];
      }
      ++i;
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[i + 1];
      i += 2;
    } else {
      // Also takes a backslash that ends the text; it stands for itself.
      word += c;
      ++i;
    }
  }
  if (in_word)
    words.push_back(std::move(word));
  return words;
}

}  // namespace tarivo
