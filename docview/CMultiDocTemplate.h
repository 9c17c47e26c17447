#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "docview/CCmdTarget.h"

class CDocument;
class CFrameWnd;
class CResourceSet;
class CView;

// What a template makes: the document class (its identity and a maker) and the view class.
struct DocumentClass {
  std::type_index type;
  std::function<std::unique_ptr<CDocument>()> create;
  template <class Document>
  static DocumentClass of() {
    return {typeid(Document), [] { return std::unique_ptr<CDocument>(new Document()); }};
  }
};

struct ViewClass {
  std::function<std::unique_ptr<CView>()> create;  // empty: the template has no view yet
  template <class View>
  static ViewClass of() {
    return {[] { return std::unique_ptr<CView>(new View()); }};
  }
  static ViewClass none() { return {}; }
};

// Binds a kind of document to its frame's menu (the resource id), its view and its file
// type (the document string). Owns the open documents of its kind.
class CMultiDocTemplate : public CCmdTarget {
 public:
  // Fields of the document string, separated by line ends.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  CMultiDocTemplate(unsigned resourceId, DocumentClass documentClass, ViewClass viewClass);
  ~CMultiDocTemplate() override;

  unsigned GetResourceID() const { return resourceId_; }
  const std::type_index& GetDocumentClass() const { return documentClass_.type; }
  bool HasView() const { return static_cast<bool>(viewClass_.create); }

  // Loads the document string from the resource id, unless one is loaded already.
  virtual void LoadTemplate(const CResourceSet& resources);
  void SetDocString(const std::string& docString) { docString_ = docString; }
  const std::string& GetDocString() const { return docString_; }
  // One field of the document string; false when it is empty.
  bool GetDocString(std::string& field, DocStringIndex index) const;

  // yesAlreadyOpen (match set) when a document of this template has the path open;
  // yesAttemptNative when the path's final extension is this template's, in any case;
  // yesAttemptForeign otherwise.
  virtual Confidence MatchDocType(const std::string& path, CDocument*& match) const;

  // A new document from the file, or an empty one when the path is empty; shown in a new
  // frame. Null (nothing left behind) when the document or its frame fails.
  virtual CDocument* OpenDocumentFile(const std::string& path, bool makeVisible = true);
  // A new document, owned by this template, not yet in a frame.
  CDocument* CreateNewDocument();
  // A new frame with this template's view on the document; null when there is no view or
  // no frame could be made.
  CFrameWnd* CreateNewFrame(CDocument& document);
  void InitialUpdateFrame(CFrameWnd& frame, bool makeVisible = true);
  // "Grid1", "Grid2"...: the document name and the number of untitled documents made so far.
  void SetDefaultTitle(CDocument& document);

  std::vector<CDocument*> GetDocuments() const;
  // Takes the document out and deletes it.
  void RemoveDocument(CDocument* document);
  bool SaveAllModified();
  void CloseAllDocuments();

 private:
  unsigned resourceId_;
  DocumentClass documentClass_;
  ViewClass viewClass_;
  std::string docString_;
  std::vector<std::unique_ptr<CDocument>> documents_;
  unsigned untitledCount_ = 0;
};

// The final extension of a path's file name with its dot (".name"), or empty.
std::string finalExtension(const std::string& path);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
