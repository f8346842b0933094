// The alternate route's phase, failure mark and encounter counts.
#pragma once

double scr_sideb_get_phase();
template <class... A>
void scr_sideb_fail(A&&...);
void scr_sideb_fail_();
double scr_sideb_checkencounters();
double scr_sideb_remainingencounters();

template <class... A>
void scr_sideb_fail(A&&...) {
    scr_sideb_fail_();
}
