// Process entry: prepares the platform layer and hands the command line to the driver,
// which ends the process through file_shutdown.
#include "driver/drv.h"
#include "platform/plat.h"

int main(int argc, char** argv) {
    plat_init(argc > 0 ? argv[0] : nullptr);
    drv_main(argc, argv);
}
