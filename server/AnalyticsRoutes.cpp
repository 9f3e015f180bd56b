// POST /analytics/events: a batch of play events (see AnalyticsBatch),
// stored whole. The batch names no player or install, so the budget is the
// peer's. The body's size is capped by the service's body limit (413).
#include "server/AnalyticsBatch.h"
#include "server/ServiceContext.h"

namespace cloud {

void AddAnalyticsRoutes(httplib::Server& server, ServiceContext& context) {
  server.Post("/analytics/events", Timed(context, [&context](const httplib::Request& req, httplib::Response& res) {
                if (!context.reads.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests; slow down");
                const nlohmann::ordered_json body = nlohmann::ordered_json::parse(req.body, nullptr, false);
                if (body.is_discarded()) return Refuse(res, 400, "the body is not JSON");
                const AnalyticsBatch batch = AnalyticsBatch::Read(body);
                if (!batch.error.empty()) return Refuse(res, 400, batch.error);
                context.store.AddAnalyticsEvents(batch.events);
                Answer(res, 200, nlohmann::json{{"stored", batch.events.size()}});
              }));
}

}  // namespace cloud
