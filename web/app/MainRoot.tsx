import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { PersistGate } from "redux-persist/integration/react";
import { EventChangeNoticeDialog } from "@/calendar/ui";
import { useEventDetailsQuery } from "@/calendar";
import { i18n } from "@/core/i18n";
import { DesktopNotifierContext } from "@/core/realtime";
import { AlertDialogHost, AppRoutes } from "@/core/shell";
import { ToastRegion } from "@/core/toast";
import { DeviceCalendarProvider } from "@/device_calendar/ui";
import { DeepLinkHandler } from "@/import/ui";
import { SessionChangedBroadcast, showNotification, TrayHint } from "@/surfaces";
import { mainLayoutParts } from "./mainLayoutParts";
import { routePages } from "./routePages";
import { sharedPersistor, sharedStore } from "./store";

/** What runs beside the routes whether or not someone is signed in. */
const routerParts = [DeepLinkHandler, SessionChangedBroadcast];

/** Real-time notices go out as desktop notifications; one that fails is not worth more than the refresh. */
const notifyDesktop = (title: string, body: string) => void showNotification(title, body).catch(() => {});

export function MainRoot() {
  return (
    <Provider store={sharedStore}>
      <PersistGate persistor={sharedPersistor} loading={null}>
        <I18nextProvider i18n={i18n}>
          <ToastRegion />
          <AlertDialogHost />
          <EventChangeNoticeDialog useEventDetails={useEventDetailsQuery} />
          <TrayHint />
          <DesktopNotifierContext.Provider value={notifyDesktop}>
            <DeviceCalendarProvider>
              <AppRoutes pages={routePages} layoutParts={mainLayoutParts} routerParts={routerParts} />
            </DeviceCalendarProvider>
          </DesktopNotifierContext.Provider>
        </I18nextProvider>
      </PersistGate>
    </Provider>
  );
}
