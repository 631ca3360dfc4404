/* The functions a plug-in bundle exports for the host, and the values the host exchanges with them. */
#ifndef FX_PLUGIN_INTERFACE_H
#define FX_PLUGIN_INTERFACE_H

#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Exported names, looked up by the host in each bundle. */
#define FX_BUNDLE_MAIN "main"
#define FX_EXT_GETVERSION "Ext_getversion"
#define FX_EXT_INIT "Ext_init"
#define FX_EXT_ENUMERATE "Ext_enumerate_UTF16"
#define FX_EXT_GETMENUSTATUS "Ext_getmenustatus"
#define FX_EXT_INVOKE "Ext_invoke"
#define FX_EXT_TERMINATE "Ext_terminate"

/* The interface version every bundle answers to Ext_getversion. */
#define FX_PLUGIN_INTERFACE_VERSION 0x11000000

/* Bit 0 of the flag word of Ext_init and of a menu item. */
#define FX_FLAG_BIT0 0x00000001u

typedef int (*FXBundleMainFn)(long a, long b);
typedef fourbyte (*FXExtGetVersionFn)(ufourbyte* hostVersion);
typedef fourbyte (*FXExtInitFn)(void* data, ufourbyte* flags);
typedef fourbyte (*FXExtEnumerateFn)(void* data, fourbyte index, FXMenuItemRecord* item);
typedef fourbyte (*FXExtGetMenuStatusFn)(fourbyte index);
typedef fourbyte (*FXExtInvokeFn)(OpaqueWindowPtr* window, fourbyte index, EREGION* selection,
                                  EREGION* document);
typedef fourbyte (*FXExtTerminateFn)(void);

#ifdef __cplusplus
}
#endif

#endif
