// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

struct _xmlDoc;
struct _xmlNode;

// The settings document: an XML 1.0 document held whole in memory, so that
// whatever a file holds besides our keys (other elements, attributes,
// comments) is written back as it was read. Texts cross this class in UTF-8.
//
// Reading never resolves an external entity and never touches the network;
// entity loops and expansion bombs are refused by the parser.
class XmlDocument {
 public:
  using Element = _xmlNode*;

  XmlDocument();  // empty: no root element, saved as UTF-8
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  XmlDocument(XmlDocument&& other) noexcept;
  XmlDocument& operator=(XmlDocument&& other) noexcept;

  // Replaces the document with the file at `path`. False when the file is
  // missing, larger than kMaxFileBytes or not a well-formed document with a
  // root element; the document is then left as it was.
  bool LoadFile(const std::string& path);

  // Writes the document to `path` in the encoding that the loaded file
  // declared (UTF-8 with <?xml version="1.0" encoding="utf-8"?> for a fresh
  // one). The old file is replaced only by a complete new one: the text goes
  // to a temporary file in the same folder, which is then renamed over it. A
  // read-only file or folder is left alone. False when nothing was written.
  bool SaveFile(const std::string& path) const;

  // Names the root element, creating it when there is none.
  void SetRootName(const std::string& name);
  // The first direct child element of the root with exactly this name, or
  // nullptr.
  Element FindFirstChild(const std::string& name) const;
  // Appends a child element with this text as the root's last child (the root
  // is created, unnamed "config", when there is none).
  Element AppendChild(const std::string& name, const std::string& text);
  // Replaces the element's whole content by this text.
  void SetText(Element element, const std::string& text);
  // The element's text without leading and trailing blanks, tabs, carriage
  // returns and line feeds ("" for an empty element).
  std::string GetText(Element element) const;

  // A settings file is a few hundred bytes; anything far larger is not one.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

 private:
  std::string Serialise(const char* encoding) const;  // "" when it cannot be written

  _xmlDoc* doc_ = nullptr;
  bool fresh_ = true;  // built here rather than read: laid out one key a line
  bool crlf_ = false;  // the file read ended its lines with CR LF
};
