/* cdplayer.h: the CD ripper library's two entries, bound by the player when
 * it loads. Both are called on the user-interface thread of a running Qt
 * application. */
#ifndef VARDECK_CDPLAYER_H
#define VARDECK_CDPLAYER_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* True while the ripper's window is open. */
__attribute__((visibility("default"))) bool FormLoaded(void);

/* Opens the ripper's window (created on first use) and brings it to the
 * front. */
__attribute__((visibility("default"))) void Open_Dialog(void);

#ifdef __cplusplus
}
#endif

#endif
