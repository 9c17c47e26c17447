/*
 * Copies values between parameters and plain editor fields: Save goes from field to parameter,
 * Load goes back. A committed change enters at OnControlChanged, is saved, and is then reported to
 * the owning frame, which asks its list whether the editors need reloading. Frames choose an
 * editor by the parameter's run-time type, and CFactoryEdit is both editor and frame, so lists can
 * nest. Editors hold references to the parameters of a list, so they must be destroyed before that
 * list is replaced.
 */
#include "app/dialogs/CParamEdit.h"

#include <algorithm>
#include <sstream>

#include "factory/FactoryBase.h"
#include "runtime/NumberText.h"

void CParamEdit::OnControlChanged() {
  if (!Save()) {
    Load();
    return;
  }
  if (FactoryParams::Base* param = GetParam(); param && owner_) owner_->ParamChanged(*param);
}

// Numbers show as a stream writes them: integers in decimal, reals with six significant
// digits; they are read back as a stream extracts them (leading blanks skipped, reading
// stops at the first character that cannot continue the number).
template <class T>
bool CNumberEdit<T>::Load() {
  std::ostringstream out;
  crt::useClassicLocale(out);
  out << param_.getValue();
  text = out.str();
  return true;
}

template <class T>
bool CNumberEdit<T>::Save() {
  std::istringstream in(text.substr(0, maxText));
  crt::useClassicLocale(in);
  T value{};
  // In an integer edit "12abc" gives 12 and "2.7" gives 2, while an empty text or a number too
  // large for the type fails the extraction. The parameter is set only after its own check has
  // passed.
  if (!(in >> value) || !param_.check(value)) return false;
  param_.set(value);
  return true;
}

template class CNumberEdit<int>;
template class CNumberEdit<double>;

bool CBoolParamEdit::Save() {
  param_.set(checked);
  return true;
}

bool CBoolParamEdit::Load() {
  checked = param_.getValue();
  return true;
}

bool CEnumParamEdit::Save() {
  if (selection < 0 || selection >= param_.getCount()) return false;
  param_.setSelected(selection);
  return true;
}

bool CEnumParamEdit::Load() {
  items.clear();
  for (int i = 0; i < param_.getCount(); ++i) items.push_back(param_.getText(i));
  selection = param_.getSelected();
  return true;
}

void CParamEditFrame::Relayout() {
  if (GetOwner()) GetOwner()->Relayout();
}

void CParamEditFrame::BuildEditors() {
  editors_.clear();
  FactoryParams::List* list = GetParamList();
  if (!list) return;
  for (int i = 0; i < list->getCount(); ++i) {
    FactoryParams::Base* param = list->getParam(i);
    std::unique_ptr<CParamEdit> editor;
    if (auto* integer = dynamic_cast<FactoryParams::Number<int>*>(param))
      editor = std::make_unique<CIntEdit>(this, *integer);
    else if (auto* real = dynamic_cast<FactoryParams::Number<double>*>(param))
      editor = std::make_unique<CDoubleEdit>(this, *real);
    else if (auto* flag = dynamic_cast<FactoryParams::Number<bool>*>(param))
      editor = std::make_unique<CBoolParamEdit>(this, *flag);
    else if (auto* factory = dynamic_cast<FactoryParams::Factory*>(param))
      editor = std::make_unique<CFactoryEdit>(this, *factory);
    else if (auto* choice = dynamic_cast<FactoryParams::Enum*>(param))
      editor = std::make_unique<CEnumParamEdit>(this, *choice);
    // Parameters without an editor are skipped, so an editor's index can be lower than its
    // parameter's index in the list.
    if (editor) editors_.push_back(std::move(editor));
  }
}

bool CParamEditFrame::Save() {
  // Editors ahead of the failing one have already stored their values by then; nothing is rolled
  // back.
  return std::all_of(editors_.begin(), editors_.end(), [](const auto& editor) { return editor->Save(); });
}

bool CParamEditFrame::Load() {
  return std::all_of(editors_.begin(), editors_.end(), [](const auto& editor) { return editor->Load(); });
}

void CParamEditFrame::ParamChanged(FactoryParams::Base& param) {
  FactoryParams::List* list = GetParamList();
  if (!list) return;
  int index = 0;
  while (index < list->getCount() && list->getParam(index) != &param) ++index;
  // StoreAndReload saves first because Load would overwrite contents still pending in the other
  // editors. Any other action returns before onChanged, so the list hears of a change only after a
  // reload.
  switch (list->changeAction(index)) {
    case FactoryParams::List::ReloadEditors: Load(); break;
    case FactoryParams::List::StoreAndReload:
      Save();
      Load();
      break;
    default: return;
  }
  list->onChanged(index);
}

// A selected entry without nested editors saves successfully, because all_of is true for an empty
// range.
bool CFactoryEdit::Save() { return selection >= 0 && CParamEditFrame::Save(); }

bool CFactoryEdit::Load() {
  // FillChoices sets the selection that Choose reads, and Choose settles the list that SyncEditors
  // compares, so these calls cannot be reordered.
  FillChoices();
  Choose();
  SyncEditors();
  return CParamEditFrame::Load();
}

void CFactoryEdit::OnControlChanged() {
  // FillChoices is not called here: it would reset selection from the parameter and lose the entry
  // just picked.
  Choose();
  SyncEditors();
  CParamEditFrame::Load();
  Relayout();
}

void CFactoryEdit::FillChoices() {
  choices.clear();
  if (param_.allowsNone()) choices.push_back({"None", nullptr});
  std::vector<const FactoryBase*> concrete;
  param_.getGroup().collectConcrete(concrete);
  for (const FactoryBase* factory : concrete) choices.push_back({factory->getLongName(), factory});
  std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.text < b.text; });
  const auto chosen = std::find_if(choices.begin(), choices.end(),
                                   [&](const Choice& c) { return c.factory == param_.getChosen(); });
  // A parameter with no factory matches the "None" entry if there is one; otherwise selection
  // becomes -1 and Save refuses.
  selection = chosen == choices.end() ? -1 : static_cast<int>(chosen - choices.begin());
}

const FactoryBase* CFactoryEdit::SelectedFactory() const {
  return selection >= 0 && selection < static_cast<int>(choices.size()) ? choices[selection].factory : nullptr;
}

void CFactoryEdit::Choose() {
  const FactoryBase* selected = SelectedFactory();
  // The factory already chosen keeps its list, so values set before the dialog opened or
  // by an earlier reload stay.
  if (selected == param_.getChosen() && (!selected || param_.getParams())) return;
  // The editors go before the list they edit.
  DeleteEditors();
  // Cleared so that SyncEditors builds editors even if the new list happens to get the old one's
  // address.
  editedList_ = nullptr;
  param_.select(selected);
}

void CFactoryEdit::SyncEditors() {
  if (editedList_ == GetParamList()) return;
  editedList_ = GetParamList();
  BuildEditors();
}
