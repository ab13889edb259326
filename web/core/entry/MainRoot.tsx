import { Toast } from "@heroui/react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { PersistGate } from "redux-persist/integration/react";
import { i18n } from "../i18n/i18n";
import { AlertDialogHost } from "../shell/AlertDialogHost";
import { AppRoutes } from "../shell/AppRoutes";
import { sharedPersistor, sharedStore } from "./sharedStore";

export function MainRoot() {
  return (
    <Provider store={sharedStore}>
      <PersistGate persistor={sharedPersistor} loading={null}>
        <I18nextProvider i18n={i18n}>
          <Toast.Provider placement="bottom end" />
          <AlertDialogHost />
          <AppRoutes />
        </I18nextProvider>
      </PersistGate>
    </Provider>
  );
}
