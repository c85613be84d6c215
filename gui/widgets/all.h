// The widget classes that the factories and the layout files can make.
#pragma once

#include "gui/widgets/buttons.h"
#include "gui/widgets/containers.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/lists.h"
#include "gui/widgets/scroll_bar.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/static.h"
#include "gui/widgets/tab_control.h"
#include "gui/widgets/tree_list.h"
