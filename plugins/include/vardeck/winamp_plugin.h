/* vardeck/winamp_plugin.h: everything a plug-in for Vardeck needs.
 *
 * Vardeck hosts plug-ins of the Winamp plug-in convention, built as shared
 * libraries for Linux:
 *
 *   general purpose   Plugins/gen_<name>.so   entry  winampGetGeneralPurposePlugin
 *   visualisation     Plugins/vis_<name>.so   entry  winampVisGetHeader
 *
 * Where plug-ins are loaded from, in this order (a file name found in both
 * loads once, from the first):
 *
 *   1. Plugins/ in the program folder: the folder given by --home or
 *      $VARDECK_HOME, else the executable's folder when it is writable (a
 *      build tree, a portable copy), else ~/.config/vardeck/
 *      ($XDG_CONFIG_HOME/vardeck/);
 *   2. Plugins/ beside the executable (an installation's own plug-ins).
 *
 * Files are taken in the order of their names, ignoring case, and loaded
 * with dlopen(RTLD_NOW | RTLD_LOCAL).  A file that does not load, lacks
 * its entry point or gives a null record is skipped; the reason (dlerror's
 * text) goes to standard error as "vardeck: plug-in <path>: <reason>".
 *
 * A plug-in that crashes the player inside init() or config() is named in
 * a box and on standard error at the next start, and left out of the
 * autoload until it is loaded again with "Load Plugins"; the host keeps the
 * files Plugins.loading and Plugins.crashed in the program folder for this.
 *
 * The records below are plain C
 * structures with the convention's fields in the convention's order; on a
 * 64-bit system their offsets are those the C compiler gives them (pointers
 * are 8 bytes), not the 32-bit offsets of the Windows convention.
 *
 * Call sequence, general purpose plug-ins (once per run, on "Load Plugins"
 * or at start-up when "Autoload Plug-ins on Start" is ticked):
 *
 *   rec = winampGetGeneralPurposePlugin();   a null record skips the library
 *   rec->hwndParent   = <the host window, see below>;
 *   rec->hDllInstance = <the library's dlopen handle>;
 *   rec->init();
 *   ... rec->config() each time the user presses "Config" ...
 *
 * General plug-ins stay loaded until the program ends; quit() is not called.
 *
 * Call sequence, visualisation plug-ins:
 *
 *   hdr = winampVisGetHeader();               a null header is a failure
 *   mod = hdr->getModule(0), getModule(1) ... until it returns null
 *   mod->hwndParent, mod->hDllInstance written; mod->Init(mod);
 *       Init returns 0 when the module is ready; any other value is a
 *       failure: the module does not run, Quit is not called, and the user
 *       is told "Error Loading Plugin!";
 *   sRate, nCh, latencyMs, delayMs, spectrumNch, waveformNch written;
 *   on each tick of the level-meter timer while a song plays (every
 *   MeterSpeed ms of the options, 59 by default: about 17 times a second):
 *       waveformData and spectrumData filled (see the record), mod->Render(mod);
 *       Render returns 0 to go on; any other value asks to end the module,
 *       which the host then does at once as "Close" would;
 *   mod->Quit(mod) ("Close", another plug-in chosen, the end of the
 *   program, or Render asking to end); the library is unloaded.
 *
 * Handles on Linux:
 *
 *   HWND       hwndParent is a `struct vardeck_window *`: the host's main
 *              window.  Its `native_id` is the X11 window id of the main
 *              window (0 where there is none, e.g. on Wayland), to make a
 *              plug-in's own window transient for it; `send_message` stands
 *              for Windows' SendMessage(hwndParent, WM_WA_IPC, w, l) and
 *              answers the IPC_* requests below.  The structure lives as
 *              long as the program.
 *   HINSTANCE  hDllInstance is the handle dlopen returned for the plug-in's
 *              own library (usable with dlsym).
 *
 * Threading: the host calls every plug-in function (the entry points,
 * init, config, and the visualisation module's Init, Render, Config and
 * Quit) on its user-interface thread, the one that runs the program's Qt
 * event loop, so a plug-in may make its own Qt windows there.  A plug-in
 * may call send_message on that thread only.  A plug-in that starts threads
 * of its own must hand results back to that thread itself (and must not
 * call send_message from them).  A call should return soon: the player's
 * windows wait for it.
 *
 * Example, a complete general purpose plug-in, valid as C and as C++ (build
 * with  cc -shared -fPIC -o gen_hello.so gen_hello.c  or
 *       c++ -shared -fPIC -o gen_hello.so gen_hello.cpp):
 *
 * ----
 *   #include <stdio.h>
 *   #include <vardeck/winamp_plugin.h>
 *
 *   static int init(void) { return 0; }
 *   static void config(void);
 *   static void quit(void) {}
 *
 *   static winampGeneralPurposePlugin plugin = {
 *       GPPHDR_VER, "Hello", init, config, quit, 0, 0};
 *
 *   static void config(void) {
 *       struct vardeck_window *w = (struct vardeck_window *)plugin.hwndParent;
 *       const char *title = (const char *)w->send_message(
 *           w, WM_WA_IPC, w->send_message(w, WM_WA_IPC, 0, IPC_GETLISTPOS),
 *           IPC_GETPLAYLISTTITLE);
 *       printf("now: %s\n", title ? title : "");
 *       fflush(stdout);
 *   }
 *
 *   WINAMP_EXPORT winampGeneralPurposePlugin *winampGetGeneralPurposePlugin(void)
 *   { return &plugin; }
 * ----
 *
 * The entry points are declared below inside extern "C", so a C++ plug-in
 * that includes this header exports them under their plain names, as the
 * host looks them up (dlsym); a definition must have the declared type.
 * WINAMP_EXPORT keeps them visible when the plug-in is built with
 * -fvisibility=hidden.
 */
#ifndef VARDECK_WINAMP_PLUGIN_H
#define VARDECK_WINAMP_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WINAMP_EXPORT __attribute__((visibility("default")))

typedef void* HWND;
typedef void* HINSTANCE;

/* ---- the host window ------------------------------------------------- */

/* The one message the host window answers. */
#define WM_WA_IPC 0x0400

/* Requests of send_message(w, WM_WA_IPC, wparam, lparam = request). */
#define IPC_GETVERSION 0      /* -> the host's version, 0x5010 */
#define IPC_ISPLAYING 104     /* -> 1 playing, 3 paused, 0 stopped */
#define IPC_GETLISTLENGTH 124 /* -> number of playlist entries */
#define IPC_GETLISTPOS 125    /* -> 0-based index of the current entry */
#define IPC_GETPLAYLISTFILE                                                                        \
    211                          /* wparam index -> const char * file name or 0: the name's own    \
                                    bytes as the file system has them (usually, not always,        \
                                    UTF-8), so fopen() opens that very file */
#define IPC_GETPLAYLISTTITLE 212 /* wparam index -> const char * title (UTF-8) or 0 */
/* Life of the texts returned: each request has a buffer of its own, valid
 * until the next request of the same kind.  The file of one entry and then
 * its title may be asked for and both read afterwards; a second
 * IPC_GETPLAYLISTFILE replaces the first one's text.  Copy a text to keep
 * it longer. */

struct vardeck_window {
    unsigned long native_id; /* X11 window id of the main window, or 0 */
    intptr_t (*send_message)(struct vardeck_window* window, unsigned int message, intptr_t wparam,
                             intptr_t lparam); /* unknown messages and requests answer 0 */
    void* host;                                /* the host's own; plug-ins leave it alone */
};

/* ---- general purpose plug-ins ----------------------------------------- */

#define GPPHDR_VER 0x10

typedef struct {
    int version;             /* GPPHDR_VER */
    const char* description; /* shown in the options window's plug-in list (UTF-8) */
    int (*init)(void);       /* called once after loading; the result is not used */
    void (*config)(void);    /* "Config" */
    void (*quit)(void);      /* not called by this host: plug-ins live until exit */
    HWND hwndParent;         /* written by the host: a struct vardeck_window * */
    HINSTANCE hDllInstance;  /* written by the host: the dlopen handle */
} winampGeneralPurposePlugin;

typedef winampGeneralPurposePlugin* (*winampGeneralPurposePluginGetter)(void);

/* The entry point of a general purpose plug-in. */
WINAMP_EXPORT winampGeneralPurposePlugin* winampGetGeneralPurposePlugin(void);

/* ---- visualisation plug-ins ------------------------------------------- */

#define VIS_HDRVER 0x101

typedef struct winampVisModule {
    const char* description; /* UTF-8 */
    HWND hwndParent;         /* written by the host: a struct vardeck_window * */
    HINSTANCE hDllInstance;  /* written by the host: the dlopen handle */
    int sRate;               /* these six written by the host after Init, as */
                             /* 4, 2, 1, 10, 2, 2 whatever the sound */
    int nCh;
    int latencyMs;
    int delayMs;
    int spectrumNch;
    int waveformNch;
    /* Both filled before each Render from the newest 576 frames of the sound
     * as the decoder hands it out ([0] left, [1] right; a one-channel sound
     * in both), oldest first; before the first sound of a song comes,
     * waveform 128 and spectrum 0.
     *
     * waveformData: unsigned 8-bit, 128 the centre line; a 16-bit sample s
     *     is s / 256 + 128 (0 = -32768, 255 = 32767).
     * spectrumData: value i is the level at i * R / 1152 Hz, R the sound's
     *     sample rate (a 1024-point Hann-windowed FFT of the same
     *     576 frames): 255 for a full-scale sine, 5 steps a decibel, 0 at
     *     51 dB below full scale and lower. */
    unsigned char spectrumData[2][576];
    unsigned char waveformData[2][576];
    void (*Config)(struct winampVisModule* this_mod);
    int (*Init)(struct winampVisModule* this_mod);   /* 0: ready; other: failed, not run */
    int (*Render)(struct winampVisModule* this_mod); /* 0: go on; other: end the module */
    void (*Quit)(struct winampVisModule* this_mod);
    void* userData; /* the plug-in's own */
} winampVisModule;

typedef struct {
    int version;                              /* VIS_HDRVER */
    const char* description;                  /* UTF-8 */
    winampVisModule* (*getModule)(int which); /* null past the last module */
} winampVisHeader;

typedef winampVisHeader* (*winampVisGetHeaderType)(void);

/* The entry point of a visualisation plug-in. */
WINAMP_EXPORT winampVisHeader* winampVisGetHeader(void);

#ifdef __cplusplus
}
#endif

#endif /* VARDECK_WINAMP_PLUGIN_H */
