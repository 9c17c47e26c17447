/*
 * Turns a resource script into lookup tables in one pass. The parser holds one token of lookahead:
 * advance reads the next token into current_, the expect methods check it, copy its value and step
 * on, and the parse methods follow the grammar with them, recursing for nested popups. A mismatch
 * throws with the line of the current token, so parse returns a complete set or nothing. Lookups
 * then return copies of strings or pointers into the set's own maps, with null for an absent menu,
 * toolbar or accelerator table.
 */
#include "docview/CResourceSet.h"

#include <cctype>
#include <stdexcept>

namespace {

// Depth first in script order: a command inside an earlier popup wins over a later one beside that
// popup. Separators and popups never match, though they keep id 0.
const CMenuItemDef* findIn(const std::vector<CMenuItemDef>& items, unsigned id) {
  for (const auto& item : items) {
    if (item.kind == CMenuItemDef::Kind::Command && item.id == id) return &item;
    if (item.kind == CMenuItemDef::Kind::Popup)
      if (const CMenuItemDef* found = findIn(item.items, id)) return found;
  }
  return nullptr;
}

struct Token {
  enum class Kind { End, Word, Number, String } kind = Kind::End;
  std::string text;
  unsigned number = 0;
  int line = 0;
};

}  // namespace

const CMenuItemDef* CMenuDef::find(unsigned id) const { return findIn(items, id); }

class CResourceSet::Parser {
 public:
  // Reads the first token at once, as the parse methods expect current_ to be filled; a bad first
  // character therefore throws from here.
  explicit Parser(std::string_view script) : script_(script) { advance(); }

  void parseInto(CResourceSet& set) {
    while (current_.kind != Token::Kind::End) {
      const std::string keyword = expectWord();
      if (keyword == "STRINGTABLE") {
        parseStrings(set.strings_);
      } else if (keyword == "MENU") {
        const unsigned id = expectNumber();
        expectWord("BEGIN");
        // operator[] makes the entry on first use, so a second MENU block with the same id adds
        // its items to the first. Toolbars and accelerators do the same.
        parseMenuItems(set.menus_[id].items);
      } else if (keyword == "TOOLBAR") {
        const unsigned id = expectNumber();
        parseToolbar(set.toolbars_[id]);
      } else if (keyword == "ACCELERATORS") {
        const unsigned id = expectNumber();
        parseAccelerators(set.accelerators_[id]);
      } else {
        fail("unknown resource kind " + keyword);
      }
    }
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("Resource script, line " + std::to_string(current_.line) + ": " + what);
  }

  void parseStrings(std::map<unsigned, std::string>& strings) {
    expectWord("BEGIN");
    while (!isWord("END")) {
      const unsigned id = expectNumber();
      // A repeated id replaces the earlier text, within one table or across several.
      strings[id] = expectString();
    }
    advance();
  }

  // After BEGIN: entries up to the matching END.
  void parseMenuItems(std::vector<CMenuItemDef>& items) {
    // A script that ends before END stops here too: the End token is no word, so expectWord throws
    // instead of looping.
    while (!isWord("END")) {
      const std::string keyword = expectWord();
      CMenuItemDef item;
      if (keyword == "POPUP") {
        item.kind = CMenuItemDef::Kind::Popup;
        item.text = expectString();
        expectWord("BEGIN");
        // The inner call consumes the popup's own END, leaving the outer loop at the next entry.
        parseMenuItems(item.items);
      } else if (keyword == "MENUITEM") {
        if (isWord("SEPARATOR")) {
          advance();
          item.kind = CMenuItemDef::Kind::Separator;
        } else {
          item.text = expectString();
          item.id = expectNumber();
        }
      } else {
        fail("MENUITEM or POPUP expected, found " + keyword);
      }
      items.push_back(std::move(item));
    }
    advance();
  }

  void parseToolbar(std::vector<unsigned>& buttons) {
    expectWord("BEGIN");
    while (!isWord("END")) {
      const std::string keyword = expectWord();
      if (keyword == "BUTTON")
        buttons.push_back(expectNumber());
      else if (keyword == "SEPARATOR")
        buttons.push_back(0);
      else
        fail("BUTTON or SEPARATOR expected, found " + keyword);
    }
    advance();
  }

  void parseAccelerators(std::vector<CAcceleratorDef>& table) {
    expectWord("BEGIN");
    while (!isWord("END")) {
      CAcceleratorDef accelerator;
      accelerator.keys = expectString();
      accelerator.id = expectNumber();
      table.push_back(std::move(accelerator));
    }
    advance();
  }

  bool isWord(const char* word) const { return current_.kind == Token::Kind::Word && current_.text == word; }

  std::string expectWord(const char* word = nullptr) {
    if (current_.kind != Token::Kind::Word || (word && current_.text != word))
      fail(std::string(word ? word : "a keyword") + " expected");
    // Copied before advance, which overwrites current_.
    std::string text = current_.text;
    advance();
    return text;
  }

  unsigned expectNumber() {
    if (current_.kind != Token::Kind::Number) fail("a number expected");
    const unsigned n = current_.number;
    advance();
    return n;
  }

  std::string expectString() {
    if (current_.kind != Token::Kind::String) fail("a quoted text expected");
    std::string text = current_.text;
    advance();
    return text;
  }

  void skipBlanksAndComments() {
    for (;;) {
      // Commas count as blanks, so "&New", 57600 and "&New" 57600 read the same.
      while (at_ < script_.size() && (std::isspace(static_cast<unsigned char>(script_[at_])) || script_[at_] == ',')) {
        if (script_[at_] == '\n') ++line_;
        ++at_;
      }
      // substr accepts at_ equal to the script's size and gives an empty view, so the end of the
      // script returns here.
      if (script_.substr(at_, 2) != "//") return;
      while (at_ < script_.size() && script_[at_] != '\n') ++at_;
    }
  }

  void advance() {
    skipBlanksAndComments();
    current_ = Token{};
    // Set after the blanks are skipped and before the token is read, so errors name the line where
    // the token starts.
    current_.line = line_;
    if (at_ >= script_.size()) return;
    const char c = script_[at_];
    if (c == '"') {
      current_.kind = Token::Kind::String;
      current_.text = readString();
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // Digits build the value from the left: 128 goes 1, 12, 128. A leading minus is refused as
      // an unexpected character.
      current_.kind = Token::Kind::Number;
      unsigned long n = 0;
      while (at_ < script_.size() && std::isdigit(static_cast<unsigned char>(script_[at_])))
        n = n * 10 + static_cast<unsigned>(script_[at_++] - '0');
      current_.number = static_cast<unsigned>(n);
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      current_.kind = Token::Kind::Word;
      while (at_ < script_.size() && (std::isalnum(static_cast<unsigned char>(script_[at_])) || script_[at_] == '_'))
        current_.text += script_[at_++];
    } else {
      fail(std::string("unexpected character '") + c + "'");
    }
  }

  std::string readString() {
    std::string text;
    ++at_;  // opening quote
    for (;;) {
      // A text must close on its own line; a line break inside it is written as \n.
      if (at_ >= script_.size() || script_[at_] == '\n') fail("unterminated text");
      const char c = script_[at_++];
      if (c == '"') return text;
      if (c != '\\') {
        text += c;
        continue;
      }
      // A backslash as the script's last character has no escape to read.
      if (at_ >= script_.size()) fail("unterminated text");
      switch (const char e = script_[at_++]) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        default: fail(std::string("unknown escape \\") + e);
      }
    }
  }

  std::string_view script_;
  std::size_t at_ = 0;
  int line_ = 1;
  Token current_;
};

CResourceSet CResourceSet::parse(std::string_view script) {
  CResourceSet set;
  Parser(script).parseInto(set);
  return set;
}

std::string CResourceSet::LoadString(unsigned id) const {
  const auto found = strings_.find(id);
  return found == strings_.end() ? std::string() : found->second;
}

const CMenuDef* CResourceSet::FindMenu(unsigned id) const {
  const auto found = menus_.find(id);
  return found == menus_.end() ? nullptr : &found->second;
}

const std::vector<unsigned>* CResourceSet::FindToolbar(unsigned id) const {
  const auto found = toolbars_.find(id);
  return found == toolbars_.end() ? nullptr : &found->second;
}

const std::vector<CAcceleratorDef>* CResourceSet::FindAccelerators(unsigned id) const {
  const auto found = accelerators_.find(id);
  return found == accelerators_.end() ? nullptr : &found->second;
}
