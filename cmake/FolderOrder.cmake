# The order of the source folders under src/, bottom first: a file may include headers of its own
# folder and of folders on lower rows only. A folder stands for itself and for every sub-folder
# that is not listed on its own (core/files covers core/files/posix; "platform" covers every
# platform folder without a row of its own). Folders on one row are independent of each other.
set(SCRIVORA_FOLDER_ORDER
  "core/kernel core/geometry"
  "core/services/loop core/strings"
  "core/files core/services/notify core/services/events"
  "core/services/notify/messages core/db"
  "core/services/dialogs"
  "core/streams"
  "core/resources core/text/colors core/services/tokens"
  "core/text/formats"
  "core/text/interface core/text/fonts core/services/tables"
  "core/text/ranges"
  "core/text/regions core/text/languages"
  "core/graphics core/services/prefs core/services/display core/services/attributes"
  "core/services/net"
  "core/services/logs"
  "core/services/app"
  "core/services/commands"
  "core/services/undo"
  "core/services/documents"
  "galley/records"
  "galley/glue"
  "galley/chars"
  "galley/machine"
  "galley/memory"
  "galley/geometry"
  "galley/formats"
  "galley/document"
  "galley/file"
  "galley/text"
  "galley/drawing"
  "galley/fonts"
  "galley/layout"
  "galley/render"
  "galley/selection"
  "galley/caret"
  "model"
  "platform"
  "platform/windows platform/undo"
  "platform/progress"
  "platform/dialogs"
  "ui"
)

# The folders that may include the POSIX layer (a posix/ sub-folder): the files and streams.
set(SCRIVORA_POSIX_USERS core/files core/streams)
