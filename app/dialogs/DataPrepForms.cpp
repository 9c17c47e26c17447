/*
 * Links the data classes of the data-preparation dialogs to the forms that show them. One template
 * serves all the pairs: its handler builds the form on the stack over the caller's data, runs it
 * modally and returns true only if it was accepted.
 */
#include "app/dialogs/DataPrepForms.h"

#include "app/QtUIServices.h"
#include "app/dialogs/CleaningForms.h"
#include "app/dialogs/DiscretizationForms.h"
#include "app/dialogs/ExampleMovingForms.h"
#include "app/dialogs/FeaturesForm.h"

namespace {

// Shows the form F over the dialog data D, modally.
template <class F, class D>
void registerForm(QtUIServices& services) {
  // F needs a constructor that takes D, or a base of D, by reference.
  services.registerDialog<D>([](D& data, QWidget* parent) { return F(data, parent).exec() == QDialog::Accepted; });
}

}  // namespace

void registerDataPrepForms(QtUIServices& services) {
  registerForm<FeaturesForm, CFeaturesDlg>(services);
  registerForm<ClusterForm, CInputClusterDialog>(services);
  registerForm<MVDMAdvancedForm, CInputMVDMAdvancedDialog>(services);
  registerForm<EntropyForm, CInputEntropyDialog>(services);
  registerForm<CentersForm, CInputCentersClustering>(services);
  registerForm<ReplaceMissingForm, CReplaceMissing>(services);
  // One form serves three data classes, each registered under its own type, since its constructor
  // takes COutlayersDlg_Cont by reference. DestinationForm is shared in the same way.
  registerForm<OutliersForm, COutlayersDlg_Cont>(services);
  registerForm<OutliersForm, COutlyaersDlg>(services);
  registerForm<OutliersForm, COutlayersDlg_Discr>(services);
  registerForm<NoisyColumnForm, CAddNoisyColumn>(services);
  registerForm<NoiseDataForm, CAddNoiseData>(services);
  registerForm<DestinationForm, CSelectDSDestination>(services);
  registerForm<DestinationForm, CMoveExamples>(services);
  registerForm<SelectDataSetForm, CSelectDSDlg>(services);
  registerForm<SplitForm, CDataSetDplitDlg>(services);
  registerForm<ClassSplitForm, CClassSplitDlg>(services);
}
