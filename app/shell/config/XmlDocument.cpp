// SPDX-License-Identifier: MIT
#include "shell/config/XmlDocument.h"

#include <fcntl.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/SafeFiles.h"
#include "platform/WriteAll.h"

namespace {

const xmlChar* AsXml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Parse errors are expected (a broken file is replaced by the defaults), so
// libxml2 must not print them on stderr.
void IgnoreXmlError(void*, xmlErrorPtr) {}

void PrepareLibxml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Japanese Windows writes CP932 and calls it Shift_JIS; plain Shift_JIS
    // lacks characters such as ①, ～ and 髙.
    xmlAddEncodingAlias("CP932", "Shift_JIS");
  });
}

bool IsElement(const xmlNode* node) {
  return node != nullptr && node->type == XML_ELEMENT_NODE;
}

bool IsBlankText(const xmlNode* node) {
  if (node == nullptr || node->type != XML_TEXT_NODE || node->content == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(node->content);
  return text[0] != '\0' && std::strspn(text, " \t\r\n") == std::strlen(text);
}

// True when every line break of the file is CR LF, in an encoding where a
// LF byte is always a line break (not UTF-16 or UTF-32).
bool UsesCrLf(const std::vector<char>& bytes, const char* encoding) {
  if (encoding != nullptr &&
      (strncasecmp(encoding, "UTF-16", 6) == 0 || strncasecmp(encoding, "UTF-32", 6) == 0 ||
       strncasecmp(encoding, "UCS", 3) == 0)) {
    return false;
  }
  bool any = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i == 0 || bytes[i - 1] != '\r') return false;
    any = true;
  }
  return any;
}

bool HasNoWriteBit(mode_t mode) {
  return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

xmlDoc* Parse(const char* bytes, std::size_t size) {
  xmlSetStructuredErrorFunc(nullptr, IgnoreXmlError);
  // XML_PARSE_NONET: no network. No XML_PARSE_NOENT, no XML_PARSE_DTDLOAD:
  // external entities stay references and are never read. No XML_PARSE_HUGE:
  // the parser's own limits stop expansion bombs.
  xmlDoc* parsed = xmlReadMemory(bytes, static_cast<int>(size), nullptr, nullptr, kParseOptions);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  return parsed;
}

bool ParsesBack(const std::string& bytes) {
  xmlDoc* parsed = Parse(bytes.data(), bytes.size());
  bool ok = parsed != nullptr && IsElement(xmlDocGetRootElement(parsed));
  xmlFreeDoc(parsed);
  return ok;
}

}  // namespace

std::string XmlDocument::Serialise(const char* encoding) const {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc_, &text, &size, encoding, fresh_ ? 1 : 0);
  std::string bytes;
  if (text != nullptr && size > 0)
    bytes.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  xmlFree(text);
  // The parser turns every CR LF into LF; a file written on Windows gets its
  // line ends back.
  if (crlf_) {
    std::string withCr;
    withCr.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
      if (c == '\n') withCr += '\r';
      withCr += c;
    }
    bytes.swap(withCr);
  }
  return bytes;
}

XmlDocument::XmlDocument() {
  PrepareLibxml();
  doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
}

XmlDocument::~XmlDocument() {
  if (doc_ != nullptr) xmlFreeDoc(doc_);
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : doc_(std::exchange(other.doc_, nullptr)), fresh_(other.fresh_), crlf_(other.crlf_) {}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
  if (this != &other) {
    if (doc_ != nullptr) xmlFreeDoc(doc_);
    doc_ = std::exchange(other.doc_, nullptr);
    fresh_ = other.fresh_;
    crlf_ = other.crlf_;
  }
  return *this;
}

XmlDocument::Load XmlDocument::LoadFile(const std::string& path, int* systemError) {
  // A FIFO, a device or a folder of that name is no settings file; it is
  // refused before it is opened, so it cannot block the start.
  std::vector<char> bytes;
  const FileRead read = ReadRegularFile(path, kMaxFileBytes, bytes);
  if (systemError != nullptr) *systemError = read.systemError;
  if (read.outcome == FileRead::Outcome::Missing) return Load::Missing;
  if (read.outcome == FileRead::Outcome::Unreadable) return Load::Unreadable;
  if (!read || bytes.empty()) return Load::Broken;
  xmlDoc* parsed = Parse(bytes.data(), bytes.size());
  if (parsed == nullptr) return Load::Broken;
  if (!IsElement(xmlDocGetRootElement(parsed))) {
    xmlFreeDoc(parsed);
    return Load::Broken;
  }
  if (doc_ != nullptr) xmlFreeDoc(doc_);
  doc_ = parsed;
  fresh_ = false;
  crlf_ = UsesCrLf(bytes, reinterpret_cast<const char*>(parsed->encoding));
  return Load::Loaded;
}

FileSave XmlDocument::SaveFile(const std::string& path) const {
  using Outcome = FileSave::Outcome;
  FileSave result;
  result.target = path;
  if (doc_ == nullptr) return {Outcome::Failed, EINVAL, path};
  namespace fs = std::filesystem;
  // A link is saved through: the file it leads to is replaced, beside
  // itself, so the link goes on leading to the settings.
  const LinkTarget link = ResolveLink(path);
  if (link.dangling) return {Outcome::LinkToNowhere, 0, link.path};
  if (link.systemError != 0) return {Outcome::Failed, link.systemError, path};
  result.target = link.path;
  fs::path target(link.path);
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  // The read-only attribute of a settings file (or its folder) is the
  // player's wish; it holds even for a process that could ignore it.
  // Only a regular file is ever replaced: not a FIFO, a device or a folder.
  struct stat info {};
  const bool exists = ::stat(link.path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return {Outcome::NotAFile, 0, link.path};
  if (exists && HasNoWriteBit(info.st_mode)) return {Outcome::ReadOnly, 0, link.path};
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return {Outcome::Failed, errno, link.path};
  if (HasNoWriteBit(folderInfo.st_mode)) return {Outcome::ReadOnly, 0, link.path};

  // A file keeps the encoding it declared, unless that encoding cannot
  // carry the document (UTF-7, for one, writes the markup itself encoded and
  // the file could not be read back): then it becomes UTF-8.
  std::string bytes;
  if (doc_->encoding != nullptr) bytes = Serialise(reinterpret_cast<const char*>(doc_->encoding));
  if (bytes.empty() || !ParsesBack(bytes)) bytes = Serialise("utf-8");
  if (bytes.empty()) return {Outcome::Failed, EINVAL, link.path};

  std::string name;
  int fd = CreateTemporaryFile((folder / target.filename()).string(), name);
  if (fd < 0) return {Outcome::Failed, errno, link.path};
  mode_t mode = exists ? (info.st_mode & 07777) : 0644;
  int error = 0;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (!ok) error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(name.data(), link.path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(name.data());
    return {Outcome::Failed, error, link.path};
  }
  return result;
}

void XmlDocument::SetRootName(const std::string& name) {
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (root == nullptr) {
    xmlDocSetRootElement(doc_, xmlNewDocNode(doc_, nullptr, AsXml(name), nullptr));
  } else {
    xmlNodeSetName(root, AsXml(name));
    // The whole name is replaced: a prefix ("v:settings") does not stay.
    if (root->ns != nullptr && root->ns->prefix != nullptr) xmlSetNs(root, nullptr);
  }
}

XmlDocument::Element XmlDocument::FindFirstChild(const std::string& name) const {
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (root == nullptr) return nullptr;
  for (xmlNode* child = root->children; child != nullptr; child = child->next) {
    // The name as the file spells it: "v:sound" is not "sound", while a
    // namespace declared without a prefix leaves "sound" as it is.
    const bool prefixed = child->ns != nullptr && child->ns->prefix != nullptr;
    if (IsElement(child) && !prefixed &&
        std::strcmp(reinterpret_cast<const char*>(child->name), name.c_str()) == 0) {
      return child;
    }
  }
  return nullptr;
}

XmlDocument::Element XmlDocument::AppendChild(const std::string& name, const std::string& text) {
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (root == nullptr) {
    SetRootName("config");
    root = xmlDocGetRootElement(doc_);
  }
  xmlNode* child = xmlNewDocNode(doc_, nullptr, AsXml(name), nullptr);
  SetText(child, text);
  // In a file laid out one element a line, the new element gets a line of
  // its own with the indentation of the first one, before the line break
  // that closes the root.
  xmlNode* closing = root->last;
  xmlNode* firstElement = root->children;
  while (firstElement != nullptr && !IsElement(firstElement)) firstElement = firstElement->next;
  xmlNode* indent = firstElement != nullptr ? firstElement->prev : nullptr;
  if (IsBlankText(closing) && IsBlankText(indent) && closing != indent) {
    // Element first: a text node added next to another text node is merged
    // into it.
    xmlAddPrevSibling(closing, child);
    xmlAddPrevSibling(child, xmlNewDocText(doc_, indent->content));
  } else {
    xmlAddChild(root, child);
  }
  return child;
}

void XmlDocument::SetText(Element element, const std::string& text) {
  if (element == nullptr) return;
  // Drop the old content, then add the text as one raw text node (escaped
  // on saving); xmlNodeSetContent would read '&' as the start of an entity.
  xmlNodeSetContent(element, nullptr);
  if (!text.empty())
    xmlAddChild(element, xmlNewDocTextLen(doc_, AsXml(text), static_cast<int>(text.size())));
}

std::string XmlDocument::GetText(Element element) const {
  if (element == nullptr) return {};
  std::string text;
  // Only the element's own text and CDATA: an entity reference stays what
  // the file wrote, unexpanded, so no entity can blow the text up.
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
        child->content != nullptr) {
      text += reinterpret_cast<const char*>(child->content);
    }
  }
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}
