#include "restart_offer.h"

#include "core/usual_start.h"
#include "run_keeper.h"
#include "widgets/first_show_centring.h"

#include <QWidget>

#include <utility>

RestartOffer::RestartOffer(RunKeeper& keeper, const QWidget& window, Offer offer)
    : QObject(&keeper), window_(window), offer_(std::move(offer)) {
    connect(&keeper, &RunKeeper::Kept, this, &RestartOffer::Follow);
}

void RestartOffer::Follow(const vorquel::RunRecord& kept) {
    // The usual start centres the complete view on the desktop; another view
    // is unusual anyway.
    const QPoint centre = DesktopCentre(window_.frameGeometry().size());
    const bool wanted = vorquel::ComesBackUnusual(kept, vorquel::WindowPlace{centre.x(), centre.y()});
    if (wanted == offered_) return;
    offered_ = wanted;
    offer_(wanted);
}
