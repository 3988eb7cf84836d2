// The skinned standard controls: control base, buttons, speed buttons, labels, panels, group boxes
// and the progress bar.
#pragma once

#include "bsSkinButton.h"
#include "bsSkinCheckRadioBox.h"
#include "bsSkinControl.h"
#include "bsSkinGauge.h"
#include "bsSkinGroupBox.h"
#include "bsSkinPanel.h"
#include "bsSkinSpeedButton.h"
#include "bsSkinStdLabel.h"
