/*
 * Starts the spinner, refits the backdrop on resize and cycles translated tips by timer each time
 * the screen is enabled.
 */
#include "screen2d/LoadingScreenParking.h"

#include "data/Localization.h"
#include "screen2d/BackdropParking.h"
#include "screen2d/MAnimatedSprite.h"
#include "screen2d/MLabel.h"
#include "screen2d/TimerParking.h"

namespace cs {

void LoadingScreenParking::InitGui() {
    if (spinner) spinner->play(1, 0, false);
}

void LoadingScreenParking::OnResize() {
    if (backdrop) backdrop->Fit();
}

void LoadingScreenParking::OnEnable() {
    // Each showing starts with the first tip and its own run of the timer.
    tip = 0;
    ShowTip();
    // With fewer than two tips there is nothing to cycle, and ShowTip has already run.
    if (!timer || !tipLabel || tips.size() < 2) return;
    timer->stop();
    timer->timerHendler = [this](TimerParking&) {
        // Wraps round: three tips go 0, 1, 2, 0.
        tip = (tip + 1) % static_cast<int>(tips.size());
        ShowTip();
    };
    timer->newTimer(kTipsPerShow, tipMilliseconds);
    timer->start();
}

void LoadingScreenParking::ShowTip() {
    if (tipLabel && !tips.empty()) tipLabel->setText(Localization::getText(tips[tip]));
}

}  // namespace cs
