#pragma once
#include <memory>
#include <string>
#include <vector>

#include "factory/FactoryParams.h"

class FactoryBase;
class CParamEditFrame;

// The editor of one parameter of a parameter list. An editor holds what its controls show
// (a text, a check state, a list and its selection); the form that shows the dialog copies
// the controls into these fields and calls OnControlChanged when the user commits one, so
// every rule of the editors runs without windows.
class CParamEdit {
 public:
  explicit CParamEdit(CParamEditFrame* owner) : owner_(owner) {}
  virtual ~CParamEdit() = default;
  CParamEdit(const CParamEdit&) = delete;
  CParamEdit& operator=(const CParamEdit&) = delete;

  // Control contents into the parameter; false (the parameter unchanged) when they are
  // not valid.
  virtual bool Save() = 0;
  // The parameter's value into the controls.
  virtual bool Load() = 0;
  // The parameter edited; null for a dialog's top frame.
  virtual FactoryParams::Base* GetParam() { return nullptr; }
  CParamEditFrame* GetOwner() const { return owner_; }

  // A committed change (focus loss, click, selection change): stored when valid, otherwise
  // the controls show the unchanged value again. No message either way.
  virtual void OnControlChanged();

 private:
  CParamEditFrame* owner_;
};

// A real or integer parameter: a label with the name and an edit with the number.
template <class T>
class CNumberEdit : public CParamEdit {
 public:
  static constexpr std::size_t maxText = 256;

  CNumberEdit(CParamEditFrame* owner, FactoryParams::Number<T>& param) : CParamEdit(owner), param_(param) {}
  bool Save() override;
  bool Load() override;
  FactoryParams::Number<T>* GetParam() override { return &param_; }

  std::string text;  // the edit's contents

 private:
  FactoryParams::Number<T>& param_;
};
using CIntEdit = CNumberEdit<int>;
using CDoubleEdit = CNumberEdit<double>;

// A yes/no parameter: a check box with the name.
class CBoolParamEdit : public CParamEdit {
 public:
  CBoolParamEdit(CParamEditFrame* owner, FactoryParams::Number<bool>& param) : CParamEdit(owner), param_(param) {}
  bool Save() override;
  bool Load() override;
  FactoryParams::Number<bool>* GetParam() override { return &param_; }

  bool checked = false;

 private:
  FactoryParams::Number<bool>& param_;
};

// An enumerated parameter: a label and a drop-down list of its texts in their order.
class CEnumParamEdit : public CParamEdit {
 public:
  CEnumParamEdit(CParamEditFrame* owner, FactoryParams::Enum& param) : CParamEdit(owner), param_(param) {}
  bool Save() override;
  bool Load() override;
  FactoryParams::Enum* GetParam() override { return &param_; }

  std::vector<std::string> items;
  int selection = -1;  // -1: nothing selected

 private:
  FactoryParams::Enum& param_;
};

// An ordered group of editors over one parameter list. The top frame is the dialog itself;
// a factory choice nests one for the chosen factory's list.
class CParamEditFrame : public CParamEdit {
 public:
  using CParamEdit::CParamEdit;

  // The list whose parameters the editors edit (null: no editors).
  virtual FactoryParams::List* GetParamList() = 0;
  // Fits the dialog to its editors after their set changed; a nested frame asks its owner.
  virtual void Relayout();

  // Replaces the editors by one per parameter of the list, by the parameter's kind; a
  // parameter of another kind gets none.
  void BuildEditors();
  void DeleteEditors() { editors_.clear(); }
  const std::vector<std::unique_ptr<CParamEdit>>& GetEditors() const { return editors_; }

  // Every editor in order, stopping at the first that fails.
  bool Save() override;
  bool Load() override;
  // What the list asks for after one of its parameters was changed.
  void ParamChanged(FactoryParams::Base& param);

 private:
  std::vector<std::unique_ptr<CParamEdit>> editors_;
};

// A factory-valued parameter: a group box with the name, a drop-down list of the factories
// to choose from (hidden when there is only one) and the editors of the chosen factory's
// own list below it.
class CFactoryEdit : public CParamEditFrame {
 public:
  struct Choice {
    std::string text;
    const FactoryBase* factory;  // null for "None"
  };

  CFactoryEdit(CParamEditFrame* owner, FactoryParams::Factory& param) : CParamEditFrame(owner), param_(param) {}
  bool Save() override;
  bool Load() override;
  FactoryParams::Factory* GetParam() override { return &param_; }
  FactoryParams::List* GetParamList() override { return param_.getParams(); }

  // The user chose another entry (selection already set): the nested editors are rebuilt
  // over the fresh list of the chosen factory and the dialog fits itself to them.
  void OnControlChanged() override;
  // The list is shown only when there is something to choose.
  bool ShowsChoice() const { return choices.size() >= 2; }

  std::vector<Choice> choices;  // sorted by text, as the list box shows them
  int selection = -1;

 private:
  void FillChoices();
  const FactoryBase* SelectedFactory() const;
  // The parameter chooses the selected factory; a new choice gets a fresh list.
  void Choose();
  // Nested editors over the parameter's current list, rebuilt only when the list changed.
  void SyncEditors();

  FactoryParams::Factory& param_;
  const FactoryParams::List* editedList_ = nullptr;
};
