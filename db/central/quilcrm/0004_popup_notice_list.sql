-- The notice procedure also hands out each notice's number, subject and date, for the list of the
-- maker's notices; its rows and their order stay as they were, so the login still reads the
-- current notice first.
DROP FUNCTION sR_PopupNotice(varchar, varchar);

CREATE FUNCTION sR_PopupNotice(p_kind varchar, p_product varchar)
    RETURNS TABLE (StarDt varchar, ServiceType varchar, FolderNm varchar, idx integer, Subject varchar,
                   RegDt varchar)
    LANGUAGE sql STABLE AS $$
    SELECT to_char(n.StarDt, 'YYYY-MM-DD')::varchar, n.ServiceType, n.FolderNm, n.NoticeID, n.Subject,
           to_char(n.RegDt, 'YYYY-MM-DD')::varchar
    FROM MakerNotice n
    WHERE n.NoticeKind = p_kind AND n.ProductCd = p_product
      AND n.StarDt <= current_date AND (n.EndDt IS NULL OR n.EndDt >= current_date)
    ORDER BY n.StarDt DESC, n.NoticeID DESC
$$;
