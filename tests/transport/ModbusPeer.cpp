/*
 * The constructor opens the line, fills the registers and only then starts the thread that runs
 * Serve. If opening fails, FContext stays null and no thread exists.
 */
#include "ModbusPeer.h"

#include <modbus.h>

ModbusPeer::ModbusPeer(const QString& DevicePath, int Slave, const std::vector<uint16_t>& Registers, int RegisterCount)
{
    modbus_t* context = modbus_new_rtu(DevicePath.toLocal8Bit().constData(), 9600, 'O', 8, 1);
    if (!context)
        return;
    if (modbus_set_slave(context, Slave) != 0 || modbus_connect(context) != 0) {
        modbus_free(context);
        return;
    }
    // Wake up now and then so the destructor can stop the thread.
    modbus_set_indication_timeout(context, 0, 50000);
    FMapping = modbus_mapping_new(0, 0, RegisterCount, 0);
    // Values beyond RegisterCount are ignored.
    for (size_t i = 0; i < Registers.size() && static_cast<int>(i) < RegisterCount; ++i)
        FMapping->tab_registers[i] = Registers[i];
    FContext = context;
    FThread = std::thread([this] { Serve(); });
}

ModbusPeer::~ModbusPeer()
{
    FStop = true;
    // The thread uses the context and the mapping until it ends, so both may be freed only after
    // the join.
    if (FThread.joinable())
        FThread.join();
    if (FContext) {
        modbus_close(FContext);
        modbus_free(FContext);
    }
    if (FMapping)
        modbus_mapping_free(FMapping);
}

void ModbusPeer::Serve()
{
    uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
    while (!FStop) {
        // A timeout gives -1 and a request for another slave gives 0; neither is answered, and the
        // loop looks at FStop again.
        const int length = modbus_receive(FContext, request);
        if (length > 0)
            modbus_reply(FContext, request, length, FMapping);
    }
}
