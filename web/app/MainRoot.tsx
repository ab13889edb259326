import { Toast } from "@heroui/react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { PersistGate } from "redux-persist/integration/react";
import { EventChangeNoticeDialog, useEventDetailsQuery } from "@/calendar";
import { i18n } from "@/core/i18n";
import { AlertDialogHost, AppRoutes } from "@/core/shell";
import { DeviceCalendarProvider } from "@/device_calendar";
import { TrayHint } from "@/surfaces";
import { mainLayoutParts } from "./mainLayoutParts";
import { routePages } from "./routePages";
import { sharedPersistor, sharedStore } from "./store";

export function MainRoot() {
  return (
    <Provider store={sharedStore}>
      <PersistGate persistor={sharedPersistor} loading={null}>
        <I18nextProvider i18n={i18n}>
          <Toast.Provider placement="bottom end" />
          <AlertDialogHost />
          <EventChangeNoticeDialog useEventDetails={useEventDetailsQuery} />
          <TrayHint />
          <DeviceCalendarProvider>
            <AppRoutes pages={routePages} layoutParts={mainLayoutParts} />
          </DeviceCalendarProvider>
        </I18nextProvider>
      </PersistGate>
    </Provider>
  );
}
