import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { PersistGate } from "redux-persist/integration/react";
import { i18n } from "@/core/i18n/i18n";
import type { Surface } from "./parseSurface";
import { sharedPersistor, sharedStore } from "./store";
import { SurfaceApp } from "./SurfaceApp";

export function SurfaceRoot({ surface }: { surface: Surface }) {
  return (
    <Provider store={sharedStore}>
      <PersistGate persistor={sharedPersistor} loading={null}>
        <I18nextProvider i18n={i18n}>
          <SurfaceApp surface={surface} />
        </I18nextProvider>
      </PersistGate>
    </Provider>
  );
}
