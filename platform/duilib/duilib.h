#pragma once
// Everything a window or control of the shell needs from the toolkit.

#include "duilib/button.h"
#include "duilib/container.h"
#include "duilib/control.h"
#include "duilib/dialog_builder.h"
#include "duilib/dpi.h"
#include "duilib/edit.h"
#include "duilib/file_drop.h"
#include "duilib/label.h"
#include "duilib/list.h"
#include "duilib/notice.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "duilib/scrollbar.h"
#include "duilib/ui_defs.h"
#include "duilib/window_wnd.h"
