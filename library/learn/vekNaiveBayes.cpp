/*
 * Hands training over to the model's own learn.
 */
#include "learn/vekNaiveBayes.h"

// Checking first leaves learned untouched on refusal.
void vekNaiveBayes::train(vekLD& learned, vekDataSet& data) {
  vekLD::requireCalibrated(data);
  learned.learn(data);
}
