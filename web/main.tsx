import { Toast } from "@heroui/react";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { PersistGate } from "redux-persist/integration/react";
import { appConfig } from "./core/config";
import { i18n } from "./core/i18n";
import { PlaceholderShell } from "./core/shell/PlaceholderShell";
import { makeStore } from "./core/store";
import "./styles/index.css";

document.title = appConfig.appName;

const { store, persistor } = makeStore();
const container = document.getElementById("root");
if (!container) throw new Error("the page has no #root element");

createRoot(container).render(
  <StrictMode>
    <Provider store={store}>
      <PersistGate persistor={persistor} loading={null}>
        <I18nextProvider i18n={i18n}>
          <Toast.Provider placement="bottom end" />
          <PlaceholderShell />
        </I18nextProvider>
      </PersistGate>
    </Provider>
  </StrictMode>,
);
