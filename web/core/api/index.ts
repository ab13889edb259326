export { api, apiTagTypes } from "./api";
export { apiBaseUrl, createBaseQuery, serializeParams } from "./baseQuery";
export type { ApiBaseQuery, BaseQueryOptions } from "./baseQuery";
export { normalizeApiError, pointerToFieldPath } from "./normalizeApiError";
export { toastLabelFor, useApiErrorToaster } from "./useApiErrorToaster";
export { seg, unwrap } from "./endpointHelpers";
export type { AnswerBody, ApiEnvelope, ApiErrorBody, ApiErrorInfo, ApiErrorItem, Provider } from "./types";
